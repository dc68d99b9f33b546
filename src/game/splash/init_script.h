#pragma once
// The start-up of every run, on the boot scene: keeps the screen awake, gives a fresh install its
// first volumes, and keeps exactly one return reminder scheduled two days after the latest start.
//
// The adverts and the analytics are started by the core initializer and the app; the frame rate
// (60 frames a second without vertical sync) and single-touch input are the app's and the input
// layer's: nothing is left for this component to switch.

#include <chrono>
#include <string_view>

#include "engine/core/component.h"
#include "engine/device/clock.h"
#include "engine/device/local_notifications.h"

class InitScript : public engine::Component {
 public:
  static constexpr float FIRST_START_VOLUME = 0.7f;

  // The return reminder.
  static constexpr const char* CHANNEL_ID = "return_channel_id";
  static constexpr const char* CHANNEL_NAME = "Return Channel";
  static constexpr const char* CHANNEL_DESCRIPTION = "Return notifications";
  static constexpr const char* TITLE = "Vexmoor";
  static constexpr const char* TEXT_WALK = "Your monster wants to take a walk, Mr. Vexmoor.";
  static constexpr const char* TEXT_DESTROY = "Your monster longs to destroy city, Mr. Vexmoor.";
  static constexpr const char* SMALL_ICON = "small_icon";
  static constexpr const char* LARGE_ICON = "return_icon";
  static constexpr std::chrono::hours RETURN_DELAY{48};

  // Keeps the screen from sleeping.
  void Awake() override;
  // First start of the game: Music and Sound at FIRST_START_VOLUME, stored "IsFirstStart" false.
  // Then the reminder.
  void Start() override;

  // Schedules the reminder when none is known, replaces one that was delivered or forgotten,
  // moves a scheduled one to the new time (keeping its id), and leaves everything alone while
  // the player has notifications turned off. Saves in every case.
  void ReturnNotification();

  // The reminder for a start at `now`, with one of the two texts at random.
  static engine::Notification BuildReturnNotification(engine::Clock::TimePoint now);
  static engine::NotificationChannel ReturnChannel();
};

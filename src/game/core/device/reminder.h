#pragma once
// Keeps exactly one reminder of a kind scheduled with the device's local notifications, its id
// kept under a save key: the return reminder of every start and the daily gift's reminder both
// follow this rule.
//
// No stored id: the channel is registered and the reminder sent. A stored id the device does not
// know: sent anew. Delivered: the old one is cancelled and a new one sent. Still scheduled: moved
// to the new content and time, keeping its id. Notifications turned off (unavailable): left as
// they are, nothing new is scheduled. Every outcome is logged with the id and the fire time, and
// the save document is written in every case.

#include <functional>
#include <string_view>

#include "engine/device/local_notifications.h"

namespace engine {
class World;
}

namespace Core::Tools {

struct Reminder {
  engine::NotificationChannel channel;
  // The reminder for the clock's present moment.
  std::function<engine::Notification(engine::Clock::TimePoint now)> build;
  // The save key of the scheduled reminder's id.
  std::string_view idKey;
  // Names the reminder in the log ("InitScript: return reminder").
  std::string_view logName;
};

// A world without a clock or local notifications logs an error and only saves.
void KeepOneReminder(engine::World& world, const Reminder& reminder);

}  // namespace Core::Tools

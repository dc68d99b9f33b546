#pragma once
// Reminders the device shows at a set time, grouped in channels. On the desktop they are kept in
// a file in the data folder (so a reminder scheduled in one run is still known in the next) and
// are "delivered" by a log line when their time comes while the game runs; the status of a
// reminder follows the clock either way.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/device/clock.h"

namespace engine {

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  Clock::TimePoint fireTime{};
};

class LocalNotifications : public Subsystem {
 public:
  // Returned by Send when nothing was scheduled.
  static constexpr int kNoNotification = -1;
  static constexpr const char* kDefaultFileName = "notifications.json";

  // An empty file keeps everything in memory.
  LocalNotifications(std::filesystem::path file, const Clock& clock);

  void RegisterChannel(const NotificationChannel& channel);
  bool HasChannel(std::string_view id) const;

  // Schedules the notification on a registered channel and returns its id (1 and up, never
  // reused). kNoNotification, with a logged error, for an unknown channel, while unavailable, or
  // once every id up to the largest int has been given out.
  int Send(const Notification& notification, std::string_view channelId);
  // Unavailable while the player has notifications turned off; Unknown for an id never sent or
  // cancelled; Scheduled before its fire time; Delivered from then on.
  NotificationStatus Status(int id) const;
  // Replaces the content and fire time of a notification that is still scheduled; the id stays.
  // False (nothing changes) when it is not scheduled.
  bool Update(int id, const Notification& notification, std::string_view channelId);
  void Cancel(int id);
  void CancelAll();

  // The player's permission for notifications (kept with them).
  bool IsAvailable() const { return available_; }
  void SetAvailable(bool available);

  // Notifications not cancelled, scheduled or delivered, in id order.
  std::vector<std::pair<int, Notification>> Pending() const;

  // Delivers the notifications whose time has come.
  void OnLateFrame(World&) override;

 private:
  struct Entry {
    std::string channel;
    Notification notification;
    bool announced = false;
  };
  // Reads the file; a damaged value is logged and left out, the good ones are kept.
  void Load();
  void Store();

  std::filesystem::path file_;
  const Clock* clock_;
  bool available_ = true;
  // Wider than an id: past the largest int it says that every id has been given out.
  std::int64_t nextId_ = 1;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  std::map<int, Entry> entries_;
};

}  // namespace engine

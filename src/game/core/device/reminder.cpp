/*
 * Keeps a single notification per reminder by remembering its id in the save store under
 * reminder.idKey. KeepOneReminder builds the notification from the current UTC time and passes it
 * to Schedule, which asks the device what became of the stored id and then sends a new
 * notification, moves the old one or leaves it alone. SendNew stores the id it receives, which is
 * how the next call finds it.
 */
#include "game/core/device/reminder.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/save/save_manager.h"

namespace Core::Tools {

using engine::Log;
using engine::NotificationStatus;
using Saves::SaveManager;

namespace {

void LogOutcome(const Reminder& reminder, std::string_view what, int id,
                const engine::Notification& notification) {
  Log::Info(Log::Cat(reminder.logName, " #", id, " ", what, ", fires at ",
                     engine::FormatUtc(notification.fireTime)));
}

void SendNew(engine::LocalNotifications& notifications, const Reminder& reminder,
             const engine::Notification& notification) {
  const int id = notifications.Send(notification, reminder.channel.id);
  // Nothing scheduled: keep what is stored rather than an id of nothing.
  if (id == engine::LocalNotifications::kNoNotification) {
    Log::Error(Log::Cat(reminder.logName, " could not be scheduled"));
    return;
  }
  SaveManager::SetInt(reminder.idKey, id);
  LogOutcome(reminder, "scheduled", id, notification);
}

void Schedule(engine::LocalNotifications& notifications, const Reminder& reminder,
              const engine::Notification& notification) {
  // Registering again changes nothing; it also covers a device that forgot the channel.
  notifications.RegisterChannel(reminder.channel);
  // No stored id means there is nothing to ask the device about.
  if (!SaveManager::HasIntKey(reminder.idKey)) {
    SendNew(notifications, reminder, notification);
    return;
  }
  const int stored = SaveManager::GetInt(reminder.idKey, 0);
  switch (notifications.Status(stored)) {
    case NotificationStatus::Unknown:
      Log::Info(Log::Cat(reminder.logName, " #", stored, " is unknown to the device"));
      SendNew(notifications, reminder, notification);
      break;
    case NotificationStatus::Delivered:
      // The old id is cancelled while it is still at hand, since SendNew overwrites it on success.
      notifications.Cancel(stored);
      Log::Info(Log::Cat(reminder.logName, " #", stored, " was delivered"));
      SendNew(notifications, reminder, notification);
      break;
    case NotificationStatus::Scheduled:
      // A successful update keeps the same id, so nothing needs storing; otherwise a new
      // notification is sent and its id takes the place of the old.
      if (notifications.Update(stored, notification, reminder.channel.id))
        LogOutcome(reminder, "moved", stored, notification);
      else
        SendNew(notifications, reminder, notification);
      break;
    // The stored id stays, so a later call can ask about it again.
    case NotificationStatus::Unavailable:
      Log::Info(Log::Cat(reminder.logName, " #", stored, " left as it is: notifications are off"));
      break;
  }
}

}  // namespace

void KeepOneReminder(engine::World& world, const Reminder& reminder) {
  auto* notifications = world.Get<engine::LocalNotifications>();
  auto* clock = world.Get<engine::Clock>();
  if (notifications && clock)
    Schedule(*notifications, reminder, reminder.build(clock->UtcNow()));
  else
    Log::Error(Log::Cat(reminder.logName, ": this device has no notifications"));
  // Reached on every path, so an id set by SendNew is handed to the save store before returning.
  SaveManager::Save();
}

}  // namespace Core::Tools

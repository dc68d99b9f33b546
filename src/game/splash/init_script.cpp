#include "game/splash/init_script.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

using Core::Tools::Saves::SaveManager;
using engine::Log;
using engine::NotificationStatus;

namespace {

void LogOutcome(std::string_view what, int id, const engine::Notification& notification) {
  Log::Info(Log::Cat("InitScript: return reminder #", id, " ", what, ", fires at ",
                     engine::FormatUtc(notification.fireTime)));
}

}  // namespace

engine::NotificationChannel InitScript::ReturnChannel() {
  return {CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION, engine::NotificationImportance::Default};
}

engine::Notification InitScript::BuildReturnNotification(engine::Clock::TimePoint now) {
  engine::Notification n;
  n.title = TITLE;
  n.text = engine::Random::Range(0, 2) == 0 ? TEXT_WALK : TEXT_DESTROY;
  n.smallIcon = SMALL_ICON;
  n.largeIcon = LARGE_ICON;
  n.fireTime = engine::ClampedAdd(now, RETURN_DELAY);
  return n;
}

void InitScript::Awake() {
  if (auto* device = GetWorld()->Get<engine::Device>()) device->SetKeepScreenOn(true);
}

void InitScript::Start() {
  if (SaveManager::GetBool(SaveKeys::IS_FIRST_START.name, SaveKeys::IS_FIRST_START.defaultValue)) {
    Core::Audio::AudioController::SetVolume(Core::Audio::AudioGroup::Music, FIRST_START_VOLUME);
    Core::Audio::AudioController::SetVolume(Core::Audio::AudioGroup::Sound, FIRST_START_VOLUME);
    SaveManager::SetBool(SaveKeys::IS_FIRST_START.name, false);
  }
  ReturnNotification();
}

void InitScript::ReturnNotification() {
  auto* notifications = GetWorld()->Get<engine::LocalNotifications>();
  auto* clock = GetWorld()->Get<engine::Clock>();
  if (!notifications || !clock) {
    Log::Error("InitScript: this device has no notifications; no return reminder");
    SaveManager::Save();
    return;
  }
  const engine::Notification notification = BuildReturnNotification(clock->UtcNow());
  const std::string_view key = SaveKeys::RETURN_NOTIFICATION_ID.name;
  // Registering again changes nothing; it also covers a device that forgot the channel.
  notifications->RegisterChannel(ReturnChannel());

  auto sendNew = [&](std::string_view what) {
    const int id = notifications->Send(notification, CHANNEL_ID);
    // Nothing scheduled: keep what is stored rather than an id of nothing.
    if (id == engine::LocalNotifications::kNoNotification) {
      Log::Error("InitScript: the return reminder could not be scheduled");
      return;
    }
    SaveManager::SetInt(key, id);
    LogOutcome(what, id, notification);
  };

  if (!SaveManager::HasIntKey(key)) {
    sendNew("scheduled");
    SaveManager::Save();
    return;
  }
  const int stored = SaveManager::GetInt(key, SaveKeys::RETURN_NOTIFICATION_ID.defaultValue);
  switch (notifications->Status(stored)) {
    case NotificationStatus::Unknown:
      Log::Info(Log::Cat("InitScript: return reminder #", stored, " is unknown to the device"));
      sendNew("scheduled");
      break;
    case NotificationStatus::Delivered:
      notifications->Cancel(stored);
      Log::Info(Log::Cat("InitScript: return reminder #", stored, " was delivered"));
      sendNew("scheduled");
      break;
    case NotificationStatus::Scheduled:
      if (notifications->Update(stored, notification, CHANNEL_ID))
        LogOutcome("moved", stored, notification);
      else
        sendNew("scheduled");
      break;
    case NotificationStatus::Unavailable:
      Log::Info(Log::Cat("InitScript: notifications are off; return reminder #", stored,
                         " left as it is"));
      break;
  }
  SaveManager::Save();
}

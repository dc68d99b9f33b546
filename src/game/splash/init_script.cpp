/*
 * Keeps the device screen on from Awake, then in Start sets the first volumes if the saved
 * first-start flag still reads true, and refreshes the return reminder whether or not it did. The
 * flag is shared with later runs through the save manager.
 */
#include "game/splash/init_script.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/reminder.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

using Core::Tools::Saves::SaveManager;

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
  // Once the flag is stored as false this branch is skipped, so volumes changed later are not
  // reset at the next start.
  if (SaveManager::GetBool(SaveKeys::IS_FIRST_START.name, SaveKeys::IS_FIRST_START.defaultValue)) {
    Core::Audio::AudioController::SetVolume(Core::Audio::AudioGroup::Music, FIRST_START_VOLUME);
    Core::Audio::AudioController::SetVolume(Core::Audio::AudioGroup::Sound, FIRST_START_VOLUME);
    SaveManager::SetBool(SaveKeys::IS_FIRST_START.name, false);
  }
  ReturnNotification();
}

void InitScript::ReturnNotification() {
  // The builder is passed as a function, so the fire time comes from the `now` it is called with.
  Core::Tools::KeepOneReminder(
      *GetWorld(), {ReturnChannel(), &BuildReturnNotification,
                    SaveKeys::RETURN_NOTIFICATION_ID.name, "InitScript: return reminder"});
}

#include "game/core/device/vibration.h"

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace Core::Tools {

engine::Device* Vibration::MobileDevice() {
  engine::World* world = engine::World::Current();
  engine::Device* device = world ? world->Get<engine::Device>() : nullptr;
  return device && device->IsMobile() ? device : nullptr;
}

bool Vibration::Allowed() {
  return Saves::SaveManager::GetBool(SaveKeys::VIBRO.name, SaveKeys::VIBRO.defaultValue);
}

void Vibration::VibratePop() {
  if (MobileDevice()) Vibrate(POP_MILLISECONDS);
}

void Vibration::Vibrate(int milliseconds) {
  if (!Allowed()) return;
  engine::Device* device = MobileDevice();
  if (!device || milliseconds <= 0) return;
  // The device service picks the system's way: a one-shot effect at the default strength on
  // newer phones, a plain length on older ones.
  device->Vibrate(milliseconds);
}

void Vibration::Vibrate() {
  if (!Allowed()) return;
  if (engine::Device* device = MobileDevice()) device->Vibrate(DEFAULT_MILLISECONDS);
}

void Vibration::Cancel() {
  if (engine::Device* device = MobileDevice()) device->CancelVibration();
}

int Vibration::AndroidVersion() {
  engine::Device* device = MobileDevice();
  return device ? device->SystemApiLevel() : 0;
}

}  // namespace Core::Tools

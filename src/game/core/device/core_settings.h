#pragma once
// The core settings record of the run: read from the resource "CoreSettings" of
// engine::World::Current() on first use and kept until the process ends. A missing or malformed
// resource is logged and the defaults of CoreSettingsData are kept for the run. Asked before any
// world with resources exists, it answers with the defaults and reads the resource later.

#include <memory>

namespace engine {
class Resources;
}

#include "engine/core/static_reset.h"
#include "game/core/device/core_settings_data.h"

namespace Core::Settings {

class CoreSettings {
 public:
  CoreSettings() = delete;

  static const CoreSettingsData& data();

  // For tests: use this record from now on instead of the resource.
  static void SetData(CoreSettingsData data);
  // For tests: forget the record; the next data() reads the resource again.
  static void Reset();

 private:
  static CoreSettingsData Load(const engine::Resources& resources);

  static inline std::unique_ptr<CoreSettingsData> _data;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::Settings

/*
 * Keeps one record in _data, filled by the first data() call that finds resources. SetData and
 * Reset replace or drop that record, so a reference obtained from data() must not be held across
 * them.
 */
#include "game/core/device/core_settings.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/json_resources.h"

namespace Core::Settings {

const CoreSettingsData& CoreSettings::data() {
  if (_data) return *_data;
  engine::World* world = engine::World::Current();
  if (!world || !world->Get<engine::Resources>()) {
    // Too early (or a world without assets): answer with the defaults, read the record later.
    static const CoreSettingsData defaults;
    return defaults;
  }
  // Load answers with defaults on failure and these are stored too, so a bad resource is read and
  // logged once, not on every call.
  _data = std::make_unique<CoreSettingsData>(Load(*world->Get<engine::Resources>()));
  return *_data;
}

void CoreSettings::SetData(CoreSettingsData data) {
  _data = std::make_unique<CoreSettingsData>(std::move(data));
}

void CoreSettings::Reset() { _data.reset(); }

CoreSettingsData CoreSettings::Load(const engine::Resources& resources) {
  auto json = engine::LoadJson(resources, CoreSettingsData::RESOURCE_NAME);
  if (!json) {
    engine::Log::Error("CoreSettings: \"CoreSettings\" could not be read; using defaults");
    return {};
  }
  std::string error;
  // One bad member discards the whole record, including the members that were read correctly.
  auto data = CoreSettingsData::FromJson(*json, &error);
  if (!data) {
    engine::Log::Error(engine::Log::Cat("CoreSettings: ", error, "; using defaults"));
    return {};
  }
  return std::move(*data);
}

}  // namespace Core::Settings

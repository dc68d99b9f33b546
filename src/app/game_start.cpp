#include "app/game_start.h"

#include "app/desktop/frame_rate_overlay.h"
#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/prefs/preferences.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"
#include "scenes/content.h"

namespace app {

void StartGame(engine::World& world, const Options& options) {
  Scenes::RegisterContent(world);
  auto* scenes = world.Get<engine::SceneManager>();
  if (!scenes) {
    engine::Log::Error("vexmoor: no scene manager installed");
    return;
  }
  scenes->OnSceneLoaded.Subscribe(
      [](engine::Scene& scene) { engine::Log::Info(engine::Log::Cat("scene: ", scene.Name())); });
  if (!options.scene.empty()) {
    Core::Settings::CoreSettingsData settings = Core::Settings::CoreSettings::data();
    settings.firstScene = options.scene;
    Core::Settings::CoreSettings::SetData(std::move(settings));
  }
  if (options.clock) {
    if (auto* clock = world.Get<engine::Clock>()) clock->Set(*options.clock);
  }
  // What the laboratory's mix would hand the level.
  if (options.monster)
    Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, *options.monster);
  if (options.dev) FrameRateOverlay::Show(world);
  scenes->LoadNow("Init");
  // The save store is loaded once the first scene has come alive: from here the laboratory will
  // send the player to this level, and the level's shares follow it.
  if (options.level > 0) {
    using Core::Tools::Saves::SaveManager;
    SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, options.level);
    SaveManager::Save();
  }
}

void StopGame(engine::World& world) {
  world.RequestQuit();
  if (auto* prefs = world.Get<engine::Preferences>()) prefs->Save();
}

}  // namespace app

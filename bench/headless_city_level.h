#pragma once
// A city level from its file in a headless world, as `vexmoor --headless --scene Level_N` opens it:
// the engine's services, a fresh save, the localization table and the game's content, then the
// level built, activated and run for one frame.

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/core_initializer.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "scenes/city/city_levels.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace bench {

// A headless world with the game's services as the game starts them (the save store on `prefs`,
// the adverts, localization, the sounds, the scene loader) and its content, without a scene.
inline void InstallHeadlessGame(engine::testing::TestWorld& world,
                                engine::MemoryPreferences& prefs) {
  engine::Log::SetConsoleEnabled(false);
  engine::InstallEngineServices(
      world.GetWorld(),
      engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
  engine::StaticReset::ResetAll();
  // The content first: the scene loader puts up its loading screen from a prefab at once.
  Scenes::RegisterContent(world.GetWorld());
  Core::CoreInitializer::Init();
  Core::SceneManagement::CustomSceneLoader::Init();
}

// The level's scene, or null when its file did not build.
inline engine::Scene* OpenCityLevel(engine::testing::TestWorld& world,
                                    engine::MemoryPreferences& prefs, int level, float frame) {
  engine::Log::SetConsoleEnabled(false);
  engine::InstallEngineServices(
      world.GetWorld(),
      engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
  engine::StaticReset::ResetAll();
  Core::Tools::Saves::SaveManager::Load();
  Core::Localization::LocalizationManager::Init();
  Scenes::RegisterContent(world.GetWorld());
  const std::string name = Scenes::City::CityLevelScene(level);
  engine::Scene& scene = world.GetWorld().CreateScene(name);
  if (Scenes::BuildSceneFromAssets(scene, name, *Scenes::MakeSceneComponentTypes()) != 0)
    return nullptr;
  scene.Activate();
  world.Step(1, frame);
  return &scene;
}

}  // namespace bench

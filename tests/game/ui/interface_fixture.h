#pragma once
// A world for the game's interface: the engine's services (headless at 540 x 960 unless the test
// brings a window of its own), the game's assets and localization table, the game's prefabs and a
// fresh save.

#include <gtest/gtest.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"
#include "scenes/content.h"

class InterfaceFixture : public ::testing::Test {
 protected:
  using SaveManager = Core::Tools::Saves::SaveManager;

  ~InterfaceFixture() override { engine::StaticReset::ResetAll(); }

  void InstallHeadless() {
    engine::InstallEngineServices(
        world.GetWorld(),
        engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    input = world.GetWorld().Get<engine::ScriptedInput>();
    StartGame();
  }

  // Once the engine's services are in: the game's content, a fresh save, the localization table.
  void StartGame() {
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(world.GetWorld());
    SaveManager::Load();
    Core::Localization::LocalizationManager::Init();
  }

  void SetLevel(int level) { SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, level); }
  void CompleteFirstMix() {
    SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);
  }

  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world{"Level_3"};
  engine::ScriptedInput* input = nullptr;
};

#pragma once
// A level's world for the player's monster: the engine's headless services with the game's
// content, a fresh save, the scripted input and flat ground with physics. Fixtures of the monster
// and its attacks derive from it.

#include <gtest/gtest.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/save/save_manager.h"
#include "scenes/content.h"

class MonsterWorldTest : public ::testing::Test {
 protected:
  explicit MonsterWorldTest(float groundSize = 100) {
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    Core::Tools::Saves::SaveManager::Load();
    input = w.Get<engine::ScriptedInput>();
    auto& ground = world.Create("Ground").AddComponent<engine::BoxCollider>();
    ground.SetSize({groundSize, 1, groundSize});
    ground.SetCenter({0, -0.5f, 0});
  }
  ~MonsterWorldTest() override { engine::StaticReset::ResetAll(); }

  engine::GameObject& Prefab(const char* name) {
    return *world.GetWorld().Get<engine::Resources>()->InstantiatePrefab(name, world.GetScene());
  }

  engine::MemoryPreferences prefs;
  mutable engine::testing::TestWorld world{"Level_1"};
  engine::ScriptedInput* input = nullptr;
};

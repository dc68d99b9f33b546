/*
 * Holds the set-up that the progress tests share. The constructor writes the catalogue to disk,
 * installs the engine services over that folder and the in-memory preferences, and then loads the
 * save, in that order because each step uses the one before. Tests act through static facades,
 * which outlive a single test, so TearDown resets them while the world and preferences still
 * exist.
 */
#pragma once
// A live world with in-memory preferences and resources read from a folder of the test's own,
// and every progress facade started clean on a fresh save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/save/save_manager.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"

class ProgressFixture : public ::testing::Test {
 protected:
  using SaveManager = Core::Tools::Saves::SaveManager;

  // Four monsters with the default base stats except Delta's luck.
  static constexpr const char* kCatalogue = R"({"_monstres": [
    {"name": "Alpha", "recipeInfo": {"recipe": ["x", "y"], "secondRecipe": ["a", "b"]}},
    {"name": "Beta", "recipeInfo": {"recipe": ["x", "z"], "secondRecipe": ["", ""]}},
    {"name": "Gamma", "recipeInfo": {"recipe": ["y", "z"], "secondRecipe": ["x", "y"]}},
    {"name": "Delta", "upgradesInfo": {"baseSize": 1.2, "baseSpeed": 2.5, "baseLuckyValue": 10}}
  ]})";

  explicit ProgressFixture(std::string catalogue = kCatalogue) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the suite and the test so that tests run in parallel do not overwrite each
    // other's catalogue.
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_progress_") + test->test_suite_name() + "_" + test->name());
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // services start.
    std::ofstream(folder / "MonstersData.json") << catalogue;
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({folder}, &prefs));
    SaveManager::Load();
  }

  ~ProgressFixture() override { std::filesystem::remove_all(folder); }

  void TearDown() override { engine::StaticReset::ResetAll(); }

  std::string Stored() const { return prefs.GetString(SaveManager::SAVE_KEY).value_or(""); }
  const MonsterInfo& Monster(std::size_t i) { return MonstersDB::Current().monsters().at(i); }

  std::filesystem::path folder;
  // Declared before the world, which is therefore destroyed first: the services in it are given a
  // pointer to these preferences.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
};

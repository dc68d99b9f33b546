#pragma once
// A live world with an in-memory preferences store, and the save facades started clean.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/testing/test_world.h"
#include "game/core/core_initializer.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"

class SaveFixture : public ::testing::Test {
 protected:
  using SaveManager = Core::Tools::Saves::SaveManager;

  SaveFixture() { world.GetWorld().Provide<engine::Preferences>(prefs); }

  void TearDown() override { engine::StaticReset::ResetAll(); }

  std::string Stored() const { return prefs.GetString(SaveManager::SAVE_KEY).value_or("<none>"); }
  std::string KeptAside(int n) const {
    return prefs
        .GetString(std::string(SaveManager::SAVE_KEY) +
                   std::string(SaveManager::UNREADABLE_KEY_INFIX) + std::to_string(n))
        .value_or("<none>");
  }

  // Members are destroyed in reverse order, so this must stay declared above world.
  engine::MemoryPreferences prefs;  // outlives the world
  engine::testing::TestWorld world;
};

inline constexpr const char* kEmptyDocument =
    R"({"_intData":[],"_floatData":[],"_stringData":[],"_boolData":[]})";

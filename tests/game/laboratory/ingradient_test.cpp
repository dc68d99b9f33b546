/*
 * Checks when an ingredient counts as opened and how the authored list of ingredients is read. The
 * rule tests write the saved state first, then give a fresh component its record and ask IsOpened,
 * so the answer comes from the record and the save together. The data tests need no save: one
 * loads the game's real assets, the other feeds small JSON texts to the reader and looks at the
 * error or the values it gives back.
 */
#include "game/laboratory/mixer/ingradient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/testing/test_world.h"
#include "game/core/save/save_manager.h"
#include "game/laboratory/mixer/ingradients_data.h"
#include "game/progress/save_keys.h"

namespace {

using Core::Tools::Saves::SaveManager;
using Labaratory::MainComputer::Ingradient;
using Labaratory::MainComputer::IngradientRecord;
using Labaratory::MainComputer::IngradientsData;

struct ObtainCase {
  const char* what;
  IngradientRecord record;
  // With nullopt no level is written, which tests the missing key and not a stored 0.
  std::optional<int> currentLevel;
  bool unlocked;
  bool firstMixDone;
  bool opened;
};

// Fills only the fields that the opening rule depends on; the others keep their defaults.
IngradientRecord Record(std::string id, int level, bool buy = false, bool locked = false) {
  IngradientRecord r;
  r.id = std::move(id);
  r.levelForOpen = level;
  r.isBuyItem = buy;
  r.isLocked = locked;
  return r;
}

class ObtainTest : public ::testing::TestWithParam<ObtainCase> {
 protected:
  ObtainTest() {
    // The preferences must be in place before Load, which reads the save through them. Reset comes
    // first because SaveManager is static and could carry values over from an earlier test.
    world.GetWorld().Provide<engine::Preferences>(prefs);
    SaveManager::Reset();
    SaveManager::Load();
  }
  ~ObtainTest() override { SaveManager::Reset(); }

  // Declared before the world, so it is destroyed after the world that refers to it.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
};

TEST_P(ObtainTest, IngradientIsObtainedByItsOwnRule) {
  const ObtainCase& c = GetParam();
  if (c.currentLevel) SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, *c.currentLevel);
  // The unlock is stored under the record's own id, so it opens no other ingredient.
  if (c.unlocked) SaveManager::SetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For(c.record.id), true);
  if (c.firstMixDone) SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);
  auto& ingradient = world.Create(c.record.id).AddComponent<Ingradient>();
  ingradient.SetRecord(c.record);
  EXPECT_EQ(ingradient.IsOpened(), c.opened) << c.what;
}

// An ordinary ingredient opens once the current level is above its own: level 3 is closed at 3 and
// open at 4, while level 0 is open from the start. Shop and locked items ignore the level, so the
// crystal stays closed at level 40 until it is bought. The stone and the bone have the same level
// and save; only the stone opens with the first mix.
INSTANTIATE_TEST_SUITE_P(
    Rules, ObtainTest,
    ::testing::Values(
        ObtainCase{"from the start", Record("fangs", 0), std::nullopt, false, false, true},
        ObtainCase{"not at its own level", Record("ice", 3), 3, false, false, false},
        ObtainCase{"once the level after it is reached", Record("ice", 3), 4, false, false, true},
        ObtainCase{"no stored level reads as 0", Record("ice", 3), std::nullopt, false, false,
                   false},
        ObtainCase{"a shop item whatever the level", Record("crystal", 0, true), 40, false, true,
                   false},
        ObtainCase{"a shop item once bought", Record("crystal", 0, true), std::nullopt, true, false,
                   true},
        ObtainCase{"a daily-reward item once given", Record("mushroom", 0, false, true), 20, true,
                   false, true},
        ObtainCase{"the stone once the first mix is done", Record("stone", 2), 1, false, true,
                   true},
        ObtainCase{"the stone before it", Record("stone", 2), 1, false, false, false},
        ObtainCase{"only the stone has that rule", Record("bone", 2), 1, false, true, false}));

// Shares the fixture but not its table: there is no parameter here, so GetParam must not be
// called.
TEST_F(ObtainTest, UnblockStoresTheUnlockAndTellsListeners) {
  auto& ingradient = world.Create("mushroom").AddComponent<Ingradient>();
  ingradient.SetRecord(Record("mushroom", 0, false, true));
  int told = 0;
  ingradient.OnUnlocked.Subscribe([&] { ++told; });
  // Locked with level 0: without the flag it would be open already, and the unlock would prove
  // nothing.
  ASSERT_FALSE(ingradient.IsOpened());
  ingradient.Unblock();
  EXPECT_TRUE(ingradient.IsOpened());
  EXPECT_EQ(told, 1);
}

TEST(IngradientsDataTest, AuthoredSetReadsInOrderWithTheTutorialIngradients) {
  // Created before the load, so that its log can be checked for errors at the end.
  engine::testing::TestWorld world;
  engine::Resources resources({VEXMOOR_ASSETS_DIR});
  const auto records = IngradientsData::Load(resources);
  // Stops the test here if the list is too short, as the lines below index it directly.
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[0].id, "fangs");
  EXPECT_EQ(records[1].id, "fire");
  EXPECT_EQ(records[2].id, "stone");
  EXPECT_TRUE(world.Log().Errors().empty());
}

TEST(IngradientsDataTest, MalformedSetsAreRefusedNamingTheEntryAtFault) {
  struct Case {
    const char* text;
    // A part of the message, searched for anywhere in the text that the reader gives.
    const char* error;
  };
  // 4294967396 is 2^32 + 100 and would become a price of 100 if cut to 32 bits;
  // 18446744073709551615 would become -1. 2147483648 is one past the largest int. 1e3 is refused
  // although it equals 1000, because JSON numbers with an exponent are parsed as floating point.
  const Case cases[] = {
      {R"([])", "no array \"_ingradients\""},
      {R"({"_ingradients": {}})", "no array \"_ingradients\""},
      {R"({"_ingradients": [{"_id": "a"}, 3]})", "_ingradients[1] must be an object"},
      {R"({"_ingradients": [{"_id": "a", "_price": "free"}]})",
       "_ingradients[0] \"a\": _price must be a whole number"},
      // Numbers an int cannot hold are refused, not cut down to their low bits.
      {R"({"_ingradients": [{"_id": "a", "_price": 4294967396}]})",
       "_ingradients[0] \"a\": _price must be a whole number from 0 to 2147483647, not 4294967396"},
      {R"({"_ingradients": [{"_id": "a"}, {"_id": "b", "_price": 18446744073709551615}]})",
       "_ingradients[1] \"b\": _price must be a whole number from 0 to 2147483647"},
      {R"({"_ingradients": [{"_id": "a", "_levelForOpen": 2147483648}]})",
       "_levelForOpen must be a whole number from 0 to 2147483647"},
      {R"({"_ingradients": [{"_id": "a", "_price": -1}]})", "_price must be a whole number from 0"},
      {R"({"_ingradients": [{"_id": "a", "_price": 1e3}]})",
       "_price must be a whole number from 0"},
      {R"({"_ingradients": [{"_id": "a", "_isBuyItem": 1}]})", "_isBuyItem must be true or false"},
      {R"({"_ingradients": [{"_id": ""}]})", "_id must not be empty"},
      {R"({"_ingradients": [{"_id": "a"}, {"_id": "a"}]})",
       "_ingradients[1] \"a\": _id already used by _ingradients[0]"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(IngradientsData::Read(nlohmann::ordered_json::parse(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  // A missing _id is allowed and keeps the default, unlike the empty one refused above.
  auto defaults =
      IngradientsData::Read(nlohmann::ordered_json::parse(R"({"_ingradients": [{}]})"), error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ((*defaults)[0].id, "ingradient") << "an entry without an identifier keeps the default";
  // The largest int is still accepted, which fixes the limit exactly between this value and the
  // refused 2147483648.
  auto largest = IngradientsData::Read(
      nlohmann::ordered_json::parse(R"({"_ingradients": [{"_price": 2147483647}]})"), error);
  ASSERT_TRUE(largest) << error;
  EXPECT_EQ((*largest)[0].price, 2147483647);
}

}  // namespace

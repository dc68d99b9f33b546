/*
 * Covers the monster catalogue from parsing to play: costs and stats by level, cards and upgrades,
 * opening, the random draw and recipe matching. Most tests work on the fixture's four monsters,
 * where Monster(0) to Monster(3) are Alpha, Beta, Gamma and Delta. MonsterInfo is handed out
 * const, yet its setters change the saved progress, so a test can put a monster in the state it
 * needs. The recipe and reader tests need no world, and the shipped catalogue is read in a world
 * of its own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "game/progress/monsters_data_reader.h"
#include "progress_fixture.h"

namespace {

using MonsterCatalogueTest = ProgressFixture;

// Expected values at one level. Cards are level + 1 and money is 500 * level + 125; size and speed
// grow by 0.05 a level and luck by 5. At level 5 that gives 6 cards, 2625 money, size 1.2 + 4 *
// 0.05 = 1.4 and luck 10 + 4 * 5 = 30. The row for level 10 shows that the costs and next values
// keep following the formulas at the top level.
struct LevelCase {
  int level;
  int cards;  // after the upgrade tutorial
  int money;
  float size, nextSize, speed, nextSpeed, luck, nextLuck;  // for Delta: 1.2, 2.5, 10
};

TEST_F(MonsterCatalogueTest, CostsAndStatsFollowTheLevel) {
  // While this tutorial is pending an upgrade costs one card, so it has to be over before the card
  // formula applies.
  Tutorial::CompleteUpgradeTutorial();
  const MonsterInfo& delta = Monster(3);
  const LevelCase cases[] = {
      {1, 2, 625, 1.2f, 1.25f, 2.5f, 2.55f, 10, 15},
      {2, 3, 1125, 1.25f, 1.3f, 2.55f, 2.6f, 15, 20},
      {5, 6, 2625, 1.4f, 1.45f, 2.7f, 2.75f, 30, 35},
      {9, 10, 4625, 1.6f, 1.65f, 2.9f, 2.95f, 50, 55},
      {10, 11, 5125, 1.65f, 1.7f, 2.95f, 3.0f, 55, 60},
  };
  for (const LevelCase& c : cases) {
    delta.SetCurrentLevel(c.level);
    ASSERT_EQ(delta.CurrentLevel(), c.level);
    EXPECT_EQ(delta.CardCountForUpdate(), c.cards) << "level " << c.level;
    EXPECT_EQ(delta.MoneyForUpdate(), c.money) << "level " << c.level;
    EXPECT_FLOAT_EQ(delta.CurrentBaseSize(), c.size) << "level " << c.level;
    EXPECT_FLOAT_EQ(delta.NextBaseSize(), c.nextSize) << "level " << c.level;
    EXPECT_FLOAT_EQ(delta.CurrentBaseSpeed(), c.speed) << "level " << c.level;
    EXPECT_FLOAT_EQ(delta.NextBaseSpeed(), c.nextSpeed) << "level " << c.level;
    EXPECT_FLOAT_EQ(delta.CurrentBaseLucky(), c.luck) << "level " << c.level;
    EXPECT_FLOAT_EQ(delta.NextBaseLucky(), c.nextLuck) << "level " << c.level;
  }
}

TEST_F(MonsterCatalogueTest, AFreshSaveReadsLevelOneWithNoCardsAndDefaultStats) {
  const MonsterInfo& alpha = Monster(0);
  EXPECT_FALSE(alpha.IsOpened());
  EXPECT_EQ(alpha.CurrentLevel(), 1);
  EXPECT_EQ(alpha.CardCount(), 0);
  EXPECT_EQ(alpha.CardCountForUpdate(), 1);  // during the upgrade tutorial
  // Alpha has no upgradesInfo in the catalogue, so these are the defaults of the reader's types.
  EXPECT_FLOAT_EQ(alpha.CurrentBaseSize(), 1.5f);
  EXPECT_FLOAT_EQ(alpha.CurrentBaseSpeed(), 2.0f);
  EXPECT_FLOAT_EQ(alpha.CurrentBaseLucky(), 0.0f);
  Tutorial::CompleteUpgradeTutorial();
  EXPECT_EQ(alpha.CardCountForUpdate(), 2);
}

TEST_F(MonsterCatalogueTest, TheLevelStopsAtTen) {
  const MonsterInfo& beta = Monster(1);
  beta.SetCurrentLevel(10);
  beta.SetCurrentLevel(11);
  EXPECT_EQ(beta.CurrentLevel(), 10);

  // An upgrade at the top still spends its cards: callers offer none there.
  Tutorial::CompleteUpgradeTutorial();
  // At level 10 the cost is 10 + 1 = 11 cards, so exactly 11 leaves none.
  beta.SetCardCount(11);
  beta.Upgrade();
  EXPECT_EQ(beta.CurrentLevel(), 10);
  EXPECT_EQ(beta.CardCount(), 0);
}

TEST_F(MonsterCatalogueTest, TheTutorialUpgradeCostsOneCardAndCompletesTheTutorial) {
  int changes = 0, tutorialDone = 0;
  MonstersDB::OnChangedInfo.Subscribe([&] { ++changes; });
  Tutorial::OnCompleteUpgradeTutorial.Subscribe([&] { ++tutorialDone; });
  const MonsterInfo& alpha = Monster(0);
  // Kept to compare at the end, where it shows that nothing in between wrote to the preferences.
  const std::string stored = Stored();

  alpha.AddCard();
  EXPECT_EQ(alpha.CardCount(), 1);
  EXPECT_EQ(changes, 1);
  // The pending tutorial sets the price at one card. This one call takes the card, raises the
  // level, completes the tutorial and announces a single change.
  alpha.Upgrade();
  EXPECT_EQ(alpha.CardCount(), 0);
  EXPECT_EQ(alpha.CurrentLevel(), 2);
  EXPECT_FALSE(Tutorial::UpgradeTutorial());
  EXPECT_EQ(tutorialDone, 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(alpha.CardCountForUpdate(), 3);

  alpha.SetCardCount(3);  // direct writes raise nothing
  // Level 2 costs 2 + 1 = 3 cards, all that were just set. The tutorial is already over, so its
  // event must not be raised again.
  alpha.Upgrade();
  EXPECT_EQ(alpha.CardCount(), 0);
  EXPECT_EQ(alpha.CurrentLevel(), 3);
  EXPECT_EQ(tutorialDone, 1);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Stored(), stored);  // neither cards nor upgrades save by themselves
}

TEST_F(MonsterCatalogueTest, OpeningSavesAndAnnouncesOnlyTheFirstTime) {
  int changes = 0;
  MonstersDB::OnChangedInfo.Subscribe([&] { ++changes; });
  const MonsterInfo& gamma = Monster(2);
  gamma.Open();
  EXPECT_TRUE(gamma.IsOpened());
  EXPECT_NE(Stored().find(R"({"key":"Gamma_opened","value":true})"), std::string::npos);
  // With the stored text gone, a save by the second Open() would bring the key back and be
  // noticed. The opened flag itself is still in SaveManager's memory.
  prefs.DeleteKey(SaveManager::SAVE_KEY);
  gamma.Open();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(prefs.HasKey(SaveManager::SAVE_KEY));  // no second save
}

// Draws come from a bag that is filled with the opened monsters below the top level and refilled
// once it is empty. The order within a bag is random, so the tests compare whole bags and not
// sequences.
TEST_F(MonsterCatalogueTest, TheDrawBagGivesEachOpenedMonsterOnceBeforeRefilling) {
  MonstersDB& db = MonstersDB::Current();
  for (int i : {0, 2, 3}) Monster(static_cast<std::size_t>(i)).SetIsOpened(true);
  Monster(1).SetIsOpened(true);
  Monster(1).SetCurrentLevel(10);  // at the top: left out of the refill

  for (int round = 0; round < 3; ++round) {
    // Three monsters qualify, so three draws use up exactly one bag. A multiset is used so that a
    // monster drawn twice would show.
    std::multiset<std::string> drawn;
    for (int k = 0; k < 3; ++k) drawn.insert(db.GetRandomMonster()->name);
    EXPECT_EQ(drawn, (std::multiset<std::string>{"Alpha", "Delta", "Gamma"})) << "round " << round;
  }

  // A monster that reaches the top stays in the bag already filled; the next refill leaves it out.
  const std::string first = db.GetRandomMonster()->name;
  // This draw opened a new bag, which still holds the other two. The climber must be one of those:
  // Gamma if Alpha was drawn, otherwise Alpha.
  const MonsterInfo& climber = Monster(first == "Alpha" ? 2 : 0);
  climber.SetCurrentLevel(10);
  std::set<std::string> rest = {db.GetRandomMonster()->name, db.GetRandomMonster()->name};
  EXPECT_TRUE(rest.contains(climber.name));
  EXPECT_FALSE(rest.contains(first));
  // Two monsters still qualify, so four draws cover two full refills.
  for (int k = 0; k < 4; ++k) {
    const std::string next = db.GetRandomMonster()->name;
    EXPECT_NE(next, climber.name);
    EXPECT_NE(next, "Beta");
  }
}

// Leaving out monsters at the top would leave nothing to draw here, so the refill falls back to
// all the opened ones.
TEST_F(MonsterCatalogueTest, WithEveryOpenedMonsterAtTheTopTheBagTakesThemAll) {
  MonstersDB& db = MonstersDB::Current();
  for (std::size_t i : {0u, 1u}) {
    Monster(i).SetIsOpened(true);
    Monster(i).SetCurrentLevel(10);
  }
  std::multiset<std::string> drawn = {db.GetRandomMonster()->name, db.GetRandomMonster()->name};
  EXPECT_EQ(drawn, (std::multiset<std::string>{"Alpha", "Beta"}));
}

TEST_F(MonsterCatalogueTest, AMonsterOpenedWhileTheBagIsEmptyIsDrawnNext) {
  MonstersDB& db = MonstersDB::Current();
  Monster(0).SetIsOpened(true);
  EXPECT_EQ(db.GetRandomMonster()->name, "Alpha");  // the bag is empty again
  // A plain refill would hold Alpha as well and could give either. Delta is certain only because
  // Open() puts the new monster into the empty bag itself.
  Monster(3).Open();
  EXPECT_EQ(db.GetRandomMonster()->name, "Delta");
}

TEST_F(MonsterCatalogueTest, BeforeAnyMonsterIsOpenedADrawStillGivesOne) {
  std::set<std::string> names;
  // The choice is random, so the test asks only for a non-null result each time and more than one
  // name over forty draws.
  for (int i = 0; i < 40; ++i) {
    const MonsterInfo* m = MonstersDB::Current().GetRandomMonster();
    ASSERT_NE(m, nullptr);
    names.insert(m->name);
  }
  EXPECT_GT(names.size(), 1u);
}

// Both identifiers of one pair must be present; extra ones do no harm, and one from each pair is
// not enough.
TEST(RecipeInfoTest, ContainsEitherWholePairInAnyOrder) {
  RecipeInfo info{{"X", "Y"}, {"A", "B"}};
  using Ids = std::vector<std::string>;
  const std::pair<Ids, bool> cases[] = {
      {{"A", "B"}, true},      {{"B", "A"}, true},  {{"X", "Y"}, true}, {{"Y", "X"}, true},
      {{"C", "Y", "X"}, true}, {{"X", "B"}, false}, {{"X"}, false},     {{}, false},
  };
  for (const auto& [ids, expected] : cases) {
    std::string shown;
    for (const auto& id : ids) shown += id + " ";
    EXPECT_EQ(info.Contains(ids), expected) << shown;
  }

  // The two halves of a pair are looked up separately, so a single "Z" satisfies {"Z", "Z"}.
  RecipeInfo same{{"Z", "Z"}, {"", ""}};
  EXPECT_TRUE(same.Contains(Ids{"Q", "Z"}));
  EXPECT_FALSE(same.Contains(Ids{"", ""}));  // an empty identifier matches nothing
  EXPECT_FALSE(RecipeInfo{}.Contains(Ids{"X", "Y"}));
}

// Takes exactly two slots in either order. "fangs" and "claw" both occur in the recipes but in
// different pairs, so they do not match.
TEST(RecipeInfoTest, TheMixersMatchNeedsBothSlotsInOnePair) {
  RecipeInfo info{{"fangs", "fire"}, {"claw", "lightning"}};
  EXPECT_TRUE(info.IsMadeBy("fire", "fangs"));
  EXPECT_TRUE(info.IsMadeBy("claw", "lightning"));
  EXPECT_FALSE(info.IsMadeBy("fangs", "claw"));
  EXPECT_FALSE(info.IsMadeBy("", ""));
}

class MalformedCatalogueTest : public ProgressFixture {
 protected:
  // The name is a number, which the reader refuses. The odd spelling of the key is the one the
  // reader looks for.
  MalformedCatalogueTest() : ProgressFixture(R"({"_monstres": [{"name": 3}]})") {}
};

TEST_F(MalformedCatalogueTest, IsReportedAndGivesAnEmptyCatalogue) {
  EXPECT_TRUE(MonstersDB::Current().monsters().empty());
  EXPECT_TRUE(world.Log().ContainsError("_monstres[0]: name must be a string"));
  // With no monsters at all a draw gives null, unlike the case where none is opened yet.
  EXPECT_EQ(MonstersDB::Current().GetRandomMonster(), nullptr);
}

TEST(MonstersDataReaderTest, RefusesNumbersAFloatCannotHoldAndNamesUsedTwice) {
  struct Case {
    const char* entries;
    const char* error;
  };
  // 1e39 is above the largest float, about 3.4e38, and 1e-50 is below the smallest one, so it
  // would turn into 0. Names must be unique because save keys are built from them, as in
  // "Gamma_opened"; two monsters with one name would share their progress.
  const Case cases[] = {
      {R"({"name": "Dragon", "upgradesInfo": {"baseSize": 1e39}})",
       "_monstres[0] \"Dragon\": upgradesInfo.baseSize 1e+39 is out of the range of a float"},
      {R"({"name": "Dragon"}, {"name": "Golem", "labaratoryAnimationInfo": {"timeToLoadGame":
         -1e300}})",
       "_monstres[1] \"Golem\": labaratoryAnimationInfo.timeToLoadGame -1e+300 is out of the "
       "range"},
      {R"({"name": "Dragon", "upgradesInfo": {"baseSpeed": 1e-50}})",
       "_monstres[0] \"Dragon\": upgradesInfo.baseSpeed 1e-50 is out of the range of a float"},
      {R"({"name": "Dragon"}, {"name": "Golem"}, {"name": "Dragon"})",
       "_monstres[2] \"Dragon\": name already used by _monstres[0]"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The entries are one or more objects separated by commas, wrapped here into the array the
    // reader expects.
    const auto document =
        nlohmann::ordered_json::parse(std::string(R"({"_monstres": [)") + c.entries + "]}");
    EXPECT_FALSE(ReadMonstersData(document, error)) << c.entries;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.entries << " gave: " << error;
  }
  std::string error;
  // 3.4028234e38 lies just under the largest float and rounds to it, so the limit itself must
  // still be accepted.
  auto largest = ReadMonstersData(
      nlohmann::ordered_json::parse(
          R"({"_monstres": [{"name": "Dragon", "upgradesInfo": {"baseSize": 3.4028234e38}}]})"),
      error);
  ASSERT_TRUE(largest) << error;
  EXPECT_EQ((*largest)[0].upgradesInfo.baseSize, std::numeric_limits<float>::max());
}

TEST(ShippedCatalogueTest, HasTheMonstersTheGameNeeds) {
  engine::testing::TestWorld world;
  world.GetWorld().AddSubsystem<engine::Resources>(
      std::vector<std::filesystem::path>{VEXMOOR_ASSETS_DIR});
  const auto& monsters = MonstersDB::Current().monsters();
  EXPECT_GE(monsters.size(), 12u);

  std::set<std::string> names;
  int mushrooms = 0;
  const MonsterInfo* firstMix = nullptr;
  for (const MonsterInfo& m : monsters) {
    names.insert(m.name);
    mushrooms += m.model == "[Mushroom]";
    // Keeps the first match in catalogue order, so the check on its name also fails if another
    // monster with this recipe is placed before Dragon.
    if (!firstMix && m.recipeInfo.IsMadeBy("fangs", "fire")) firstMix = &m;
  }
  EXPECT_EQ(names.size(), monsters.size());
  EXPECT_EQ(mushrooms, 1);
  ASSERT_NE(firstMix, nullptr);
  EXPECT_EQ(firstMix->name, "Dragon");
  EXPECT_TRUE(world.Log().Errors().empty());
  // No fixture cleans up here, so the static catalogue is dropped by hand to keep the shipped
  // monsters out of later tests.
  MonstersDB::Reset();
}

}  // namespace

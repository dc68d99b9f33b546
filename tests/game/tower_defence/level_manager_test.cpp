// The tower-defence level's waves, its end in either direction and the tower's damage intake.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "game/progress/td_info.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/tower_defence/td_tutorial.h"
#include "td_fixture.h"

namespace {

using engine::FieldValue;

// A wave of one sub-wave.
FieldValue Wave(FieldValue sub) { return FieldValue{"Tank", 0, FieldValue{std::move(sub)}}; }

class LevelManagerTest : public TDFixture {
 protected:
  // The spawn point a made attacker stands by (it comes in on the mesh under the point).
  int PointOf(const Enemy& enemy) const {
    const Vector3 at = enemy.GetTransform().Position();
    for (int i = 0; i < kPoints; ++i)
      if (glm::length(points[i]->GetTransform().Position() - at) < 0.5f) return i;
    return -1;
  }
};

TEST_F(LevelManagerTest, ThreeWavesCountDownTheStarsAndWinASecondAfterTheLastDeath) {
  Enemy& jeep = Template();
  Open({Wave({"Jeep", 0, 2}), Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 3})}, {{"Jeep", jeep}});
  EXPECT_TRUE(world.Log().Contains("Started level: Level_TD"));
  EXPECT_EQ(StarsShown(), 3);
  ASSERT_EQ(count->counts, std::vector<int>{0});
  // Nothing comes before the tutorial lets the first wave go.
  Run(2);
  EXPECT_EQ(manager->CurrentWave(), -1);
  EXPECT_TRUE(Alive().empty());

  std::vector<int> starsSeen{StarsShown()};
  manager->StartMode();
  money->AddMoney(120);
  for (int wave = 0; wave < 3; ++wave) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(manager->CurrentWave(), wave);
    starsSeen.push_back(StarsShown());
    Run(1.1f);
    const std::size_t size = wave == 0 ? 2 : wave == 1 ? 1 : 3;
    ASSERT_EQ(Alive().size(), size);
    EXPECT_EQ(count->counts.back(), static_cast<int>(size));
    KillAll();
    EXPECT_EQ(count->counts.back(), 0);
    Run(0.9f);
    EXPECT_EQ(manager->CurrentWave(), wave);
    EXPECT_TRUE(win->paid.empty());
    Run(0.2f);
  }
  EXPECT_EQ(starsSeen, (std::vector<int>{3, 2, 1, 0}));
  // The coins picked up in the level go to the win screen.
  EXPECT_EQ(win->paid, std::vector<int>{120});
  EXPECT_TRUE(LevelManager::IsFinished());
  EXPECT_TRUE(world.Log().Contains("Completed level: Level_TD"));
  Run(0.4f);
  EXPECT_EQ(gameScreen->Alpha(), 0);
  // After the last wave there is none to summon.
  manager->SummonNewWave();
  EXPECT_EQ(manager->CurrentWave(), 2);
  Run(2);
  EXPECT_TRUE(Alive().empty());
}

TEST_F(LevelManagerTest, TheLastDeathWhileASubWaveWaitsDoesNotEndTheWave) {
  Enemy& jeep = Template();
  Open({FieldValue{"Tank", 0, FieldValue{FieldValue{"Jeep", 0, 1}, FieldValue{"Jeep", 4, 1}}},
        Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 1})},
       {{"Jeep", jeep}});
  manager->SummonNewWave();
  Run(1.1f);
  KillAll();
  Run(2);
  EXPECT_EQ(manager->CurrentWave(), 0);
  EXPECT_TRUE(manager->IsSpawning());
  Run(2.1f);
  EXPECT_EQ(Alive().size(), 1u);
  EXPECT_FALSE(manager->IsSpawning());
  KillAll();
  Run(1.1f);
  EXPECT_EQ(manager->CurrentWave(), 1);
}

TEST_F(LevelManagerTest, SwatEntersOnlyByTheFirstFourPointsEachOnceBeforeAgain) {
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(static_cast<std::uint64_t>(seed));
    Enemy& swat = Template();
    Open({Wave({"Swat_M4", 0, 6}), Wave({"Swat_M4", 0, 6}), Wave({"Swat_M4", 0, 6})},
         {{"Swat_M4", swat}});
    manager->SummonNewWave();
    Run(1.1f);
    std::vector<Enemy*> made = Alive();
    ASSERT_EQ(made.size(), 6u);
    // In the order they were made: the scene keeps it.
    std::set<int> first, second;
    for (std::size_t i = 0; i < made.size(); ++i)
      (i < 4 ? first : second).insert(PointOf(*made[i]));
    EXPECT_EQ(first, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(second.size(), 2u);
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](int p) { return p >= 0 && p < 4; }));
    KillAll();
    engine::Destroy(manager->GetGameObject());
    engine::Destroy(swat.GetGameObject());
    world.Step(1, kFrame);
  }
}

// A sub-wave of a kind without template goes at once, without its wait; a wave that makes nobody
// at all still ends, so that the level goes on.
TEST_F(LevelManagerTest, AKindWithoutTemplateIsSkippedAndAnEmptyWaveStillEnds) {
  Enemy& jeep = Template();
  Open({FieldValue{"Tank", 0, FieldValue{FieldValue{"Tank", 30, 2}, FieldValue{"Jeep", 0, 1}}},
        Wave({"Launchers", 0, 3}), Wave({"Jeep", 0, 1})},
       {{"Jeep", jeep}});
  manager->SummonNewWave();
  Run(1.1f);
  EXPECT_EQ(Alive().size(), 1u);
  EXPECT_FALSE(manager->IsSpawning());
  EXPECT_TRUE(world.Log().ContainsError("\"Tank\""));
  KillAll();
  Run(1.1f);
  EXPECT_EQ(manager->CurrentWave(), 1);
  // Wave 1 makes nobody: a second after its spawning it is over.
  Run(2.2f);
  EXPECT_EQ(manager->CurrentWave(), 2);
}

// A spawn point with no walkable mesh within reach makes no attacker (never one off the mesh),
// says which point it is, and does not keep the wave from ending.
TEST_F(LevelManagerTest, ASpawnPointOffTheMeshMakesNobodyAndTheWaveGoesOn) {
  engine::GameObject& far = world.Create("Far point");
  far.GetTransform().SetPosition({60, 0, 60});
  Enemy& jeep = Template();
  Open({Wave({"Jeep", 0, 2}), Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 1})}, {{"Jeep", jeep}},
       {&far, points[0]});
  manager->SummonNewWave();
  Run(1.1f);
  ASSERT_EQ(Alive().size(), 1u);
  EXPECT_EQ(PointOf(*Alive().front()), 0);
  EXPECT_TRUE(world.Log().ContainsError("\"Far point\" has no walkable navigation mesh"));
  KillAll();
  Run(1.1f);
  EXPECT_EQ(manager->CurrentWave(), 1);
}

TEST_F(LevelManagerTest, TheTowerFallsOnceAndOnlyToBullets) {
  engine::SetFields(*tower, {{"_hp", 0.05f}});
  int falls = 0;
  tower->OnDead.Subscribe([&falls] { ++falls; });
  Shoot(0.1f, "Untagged");
  EXPECT_TRUE(hp->shown.empty());
  TD::LevelState::SetIsPaused(true);
  Shoot(0.1f);
  EXPECT_TRUE(hp->shown.empty());
  TD::LevelState::SetIsPaused(false);
  Shoot(0.1f);
  EXPECT_TRUE(tower->IsDead());
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(hp->shown, std::vector<float>{0});
  Shoot(0.1f);
  tower->GiveDamage(5);
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(hp->shown.size(), 1u);
}

TEST_F(LevelManagerTest, ATowerLostInTheSecondWaveLeavesOneStarAndOffersARetry) {
  TDInfo::SetStars(3);
  TDInfo::SetShowedStars(3);
  Wallet::AddMoney(3500);
  Enemy& jeep = Template();
  Open({Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 1})}, {{"Jeep", jeep}});
  manager->SummonNewWave();
  Run(1.1f);
  KillAll();
  Run(1.1f);
  ASSERT_EQ(manager->CurrentWave(), 1);
  tower->GiveDamage(200);
  EXPECT_EQ(TDInfo::Stars(), 1);
  EXPECT_EQ(TDInfo::ShowedStars(), 0);
  EXPECT_TRUE(LevelManager::IsFinished());
  EXPECT_TRUE(world.Log().Contains("Failed level: Level_TD"));
  Run(1.9f);
  // The interface has faded out and gone before the fail screen comes.
  EXPECT_FALSE(gameScreen->GetGameObject().ActiveSelf());
  EXPECT_EQ(fail->shows, 0);
  Run(0.2f);
  ASSERT_EQ(fail->shows, 1);
  // Refused: the penalty never takes the balance below nothing.
  fail->refuse();
  EXPECT_EQ(Wallet::Money(), 0);
  // The wave under way when the tower fell ends nothing any more.
  KillAll();
  Run(2);
  EXPECT_EQ(manager->CurrentWave(), 1);
  EXPECT_TRUE(win->paid.empty());
}

TEST_F(LevelManagerTest, ATowerFallingAfterTheWinChangesNothing) {
  TDInfo::SetStars(3);
  Enemy& jeep = Template();
  Open({Wave({"Jeep", 0, 1})}, {{"Jeep", jeep}});
  manager->SummonNewWave();
  Run(1.1f);
  KillAll();
  Run(1.1f);
  ASSERT_EQ(win->paid.size(), 1u);
  tower->GiveDamage(200);
  EXPECT_EQ(TDInfo::Stars(), 3);
  Run(2.5f);
  EXPECT_EQ(fail->shows, 0);
}

// The hint holds the interface and the first wave back while the tutorial is pending; once done,
// the level starts at once.
TEST_F(LevelManagerTest, TheTutorialHoldsTheFirstWaveUntilItIsSkipped) {
  for (const bool pending : {true, false}) {
    SCOPED_TRACE(pending);
    if (!pending) Tutorial::CompleteFirstTDTutorial();
    Enemy& jeep = Template();
    auto& panel = world.CreateWith<engine::CanvasGroup>("Game panel");
    Open({Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 1}), Wave({"Jeep", 0, 1})}, {{"Jeep", jeep}});
    auto& hint = world.CreateWith<TD::TDTutorial>("Hint");
    engine::SetFields(hint, {{"_gamePanel", panel}, {"_levelManager", *manager}});
    const engine::Handle<TD::TDTutorial> held(hint);
    world.Step(1, kFrame);
    EXPECT_EQ(manager->CurrentWave(), pending ? -1 : 0);
    EXPECT_EQ(panel.GetGameObject().ActiveSelf(), !pending);
    if (pending) {
      Run(3);
      EXPECT_EQ(manager->CurrentWave(), -1);
      ASSERT_TRUE(held);
      held->Skip();
      EXPECT_EQ(manager->CurrentWave(), 0);
    }
    Run(0.5f);
    EXPECT_FALSE(held);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.Alpha(), 1);
    engine::Destroy(manager->GetGameObject());
    world.Step(1, kFrame);
  }
}

}  // namespace

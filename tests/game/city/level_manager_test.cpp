// The rules of a city level: its shares, how the countdown and the progress bar end it, the
// extra-time offer, the pause, the warning and the gold stickmen kept in play.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/services/analytics.h"
#include "game/tower_defence/td_level_state.h"
#include "level_fixture.h"

namespace {

using Core::Services::Analytics;

struct Shares {
  int level;
  float complete;
  float chest;
};

class LevelShares : public LevelFixture, public ::testing::WithParamInterface<Shares> {};

// The win share is 0.4 plus 0.02 for each level after the first, capped at 0.8; the chest share
// starts at 0.7 and is capped at 1. Level 16 gives 0.4 + 15 * 0.02 = 0.7 and reaches the chest
// cap, while level 21 reaches the win cap.
TEST_P(LevelShares, GrowTwoPointsALevelUpToTheirCaps) {
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, GetParam().level);
  EXPECT_FLOAT_EQ(LevelManager::ProgressForComplete(), GetParam().complete);
  EXPECT_FLOAT_EQ(LevelManager::ProgresForChest(), GetParam().chest);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelShares,
                         ::testing::Values(Shares{1, 0.4f, 0.7f}, Shares{2, 0.42f, 0.72f},
                                           Shares{16, 0.7f, 1.0f}, Shares{21, 0.8f, 1.0f},
                                           Shares{40, 0.8f, 1.0f}));

TEST_F(LevelFixture, SharesFollowTheStoredLevelOnEveryRead) {
  EXPECT_FLOAT_EQ(LevelManager::ProgressForComplete(), 0.4f) << "no level stored reads as 1";
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 6);
  EXPECT_FLOAT_EQ(LevelManager::ProgressForComplete(), 0.5f);
  EXPECT_FLOAT_EQ(LevelManager::ProgresForChest(), 0.8f);
}

TEST_F(LevelFixture, StartSetsTheCountdownStoppedClearsTheFlagsAndPreloadsTheLaboratory) {
  // All four flags are raised first, so finding them down after Open proves that the level's start
  // cleared them. They are static and would otherwise carry over from an earlier level.
  LevelManager::SetIsPaused(true);
  LevelManager::SetIsFinished(true);
  // A tower-defence level decided before this one.
  TD::LevelState::SetIsPaused(true);
  TD::LevelState::SetIsFinished(true);
  Open(1, 4, false);
  EXPECT_FALSE(LevelManager::IsPaused());
  EXPECT_FALSE(LevelManager::IsFinished());
  EXPECT_FALSE(TD::LevelState::IsPaused());
  EXPECT_FALSE(TD::LevelState::IsFinished());
  EXPECT_EQ(timer->StartTime(), LevelManager::LEVEL_TIME);
  EXPECT_EQ(text->GetText(), "00:49");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  Run(3);
  EXPECT_FALSE(timer->IsActive()) << "the start overlay runs it";
  EXPECT_EQ(timer->CurrentTime(), 49);
  EXPECT_TRUE(world.Log().Contains("Started level: Level_1"));
  EXPECT_TRUE(Core::SceneManagement::CustomSceneLoader::IsLoading());
}

TEST_F(LevelFixture, TheCountdownShowsMinutesAndSecondsAndFillsWithTheTimeGone) {
  Open(1, 4);
  Run(13.5f);
  // 49 - 13.5 leaves 35.5 seconds, and both the text and CurrentTime round down to 35. The fill
  // uses the exact time.
  EXPECT_EQ(text->GetText(), "00:35");
  EXPECT_EQ(timer->CurrentTime(), 35);
  EXPECT_NEAR(fill->FillAmount(), 13.5f / 49, 1e-5f);
  // A new start also replaces the total the fill is measured against, so it drops back to 0 even
  // though 65 is more than the level's own time.
  timer->StartTimer(65);
  EXPECT_EQ(text->GetText(), "01:05") << "shown at once";
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
}

TEST_F(LevelFixture, PauseHoldsTheRemainingTimeAndTheText) {
  Open(1, 4);
  Run(4);
  LevelManager::SetIsPaused(true);
  Run(10);
  EXPECT_EQ(timer->CurrentTime(), 45);
  EXPECT_EQ(text->GetText(), "00:45");
  LevelManager::SetIsPaused(false);
  Run(1);
  EXPECT_EQ(text->GetText(), "00:44");
}

TEST_F(LevelFixture, TheWarningIsOnFromSevenSecondsAndOffWhileStopped) {
  Open(1, 4);
  Run(41.75f);
  EXPECT_EQ(text->GetText(), "00:07");
  // The text already reads 7 because it rounds down, but the warning compares the exact time and
  // waits for 7.0.
  EXPECT_FALSE(warning->GetBool(Game::Timer::IS_TIME_OUT)) << "7.25 s left";
  Run(0.25f);
  EXPECT_EQ(text->GetText(), "00:07");
  EXPECT_TRUE(warning->GetBool(Game::Timer::IS_TIME_OUT)) << "exactly 7 s left";
  timer->StopTimer();
  Run(0.25f);
  EXPECT_FALSE(warning->GetBool(Game::Timer::IS_TIME_OUT));
  EXPECT_EQ(text->GetText(), "00:07") << "a stopped countdown keeps its time";
  // Without an argument the countdown resumes from the time it kept, so a quarter second later
  // 6.75 is left and the text shows 6.
  timer->StartTimer();
  Run(0.25f);
  EXPECT_TRUE(warning->GetBool(Game::Timer::IS_TIME_OUT));
  EXPECT_EQ(text->GetText(), "00:06");
}

// How a countdown that runs out ends a level of `elements` with `destroyed` of them gone.
struct TimeOutCase {
  // Becomes part of the generated test name, so it may hold only letters, digits and underscores.
  const char* name;
  int level;
  int elements;
  int destroyed;
  bool advertReady;
  bool won;
};

class TimeOutWithoutOffer : public LevelFixture,
                            public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOutWithoutOffer, EndsTheLevelAtOnce) {
  const TimeOutCase& c = GetParam();
  ads.ready = c.advertReady;
  Open(c.level, c.elements);
  Destroy(c.destroyed);
  RunOutOfTime();
  EXPECT_TRUE(Offer().percents.empty());
  EXPECT_FALSE(LevelManager::IsPaused());
  EXPECT_TRUE(LevelManager::IsFinished());
  EXPECT_TRUE(Swat().stopped);
  EXPECT_EQ(Win().shows, c.won ? 1 : 0);
  EXPECT_EQ(Fail().shows, c.won ? 0 : 1);
  EXPECT_TRUE(world.Log().Contains(c.won ? "Completed level: Level_1" : "Failed level: Level_1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeOutWithoutOffer,
    ::testing::Values(TimeOutCase{"AtTheWinShareWithoutAdvert", 1, 5, 2, false, true},
                      TimeOutCase{"BelowTheWinShareWithoutAdvert", 1, 5, 1, false, false},
                      TimeOutCase{"AtTheChestShare", 1, 10, 7, true, true},
                      TimeOutCase{"PastTheChestShare", 1, 4, 3, true, true},
                      TimeOutCase{"AtTheWinShareOfLevel16", 16, 10, 7, false, true},
                      TimeOutCase{"NothingToDestroy", 1, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, ATimeOutShortOfTheChestOffersExtraTimeAgainAfterEachAcceptance) {
  ads.ready = true;
  Open(1, 4);
  Destroy(2);
  RunOutOfTime();
  ASSERT_TRUE(Offer().Shown());
  // 2 of 4 is past the win share but below the chest share of 0.7, so the offer still comes. The
  // percent shown is one above that share.
  EXPECT_EQ(Offer().percents, std::vector<int>{71});
  EXPECT_TRUE(LevelManager::IsPaused());
  EXPECT_FALSE(LevelManager::IsFinished());
  EXPECT_EQ(Win().shows + Fail().shows, 0);

  Offer().Accept();
  EXPECT_FALSE(LevelManager::IsPaused());
  EXPECT_EQ(text->GetText(), "00:30");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  Run(10);
  EXPECT_EQ(text->GetText(), "00:20");

  RunOutOfTime();
  // Accepting emptied the stored callback, so Shown is true here only because a second offer was
  // made.
  ASSERT_TRUE(Offer().Shown());
  EXPECT_EQ(Offer().percents, (std::vector<int>{71, 71}));
  EXPECT_EQ(Win().shows + Fail().shows, 0);
}

struct DeclineCase {
  const char* name;
  int destroyed;  // of 4
  bool won;
};

class DecliningTheOffer : public LevelFixture, public ::testing::WithParamInterface<DeclineCase> {};

// The win share of level 1 is 0.4, so 1 of 4 loses and 2 of 4 wins.
TEST_P(DecliningTheOffer, EndsTheLevelByTheWinShare) {
  ads.ready = true;
  Open(1, 4);
  Destroy(GetParam().destroyed);
  RunOutOfTime();
  ASSERT_TRUE(Offer().Shown());
  Offer().Decline();
  EXPECT_FALSE(LevelManager::IsPaused());
  EXPECT_TRUE(LevelManager::IsFinished());
  EXPECT_EQ(Win().shows, GetParam().won ? 1 : 0);
  EXPECT_EQ(Fail().shows, GetParam().won ? 0 : 1);
  EXPECT_EQ(Offer().percents.size(), 1u) << "one refusal is final";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecliningTheOffer,
                         ::testing::Values(DeclineCase{"BelowTheWinShare", 1, false},
                                           DeclineCase{"AboveTheWinShare", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, ALevelWithoutItsEndSequenceTakesThePlayerBackToTheLaboratory) {
  Core::SceneManagement::CustomSceneLoader::Init();
  Open(1, 4);
  // Removed after Open has wired it into the manager, so the manager finds its fail sequence gone
  // only when the level ends.
  engine::DestroyImmediate(*world.GetWorld().Find("Fail"));
  RunOutOfTime();
  EXPECT_TRUE(LevelManager::IsFinished());
  EXPECT_TRUE(world.Log().Contains("Level_1: no fail sequence, back to the laboratory"));
  Run(3);
  EXPECT_NE(world.GetWorld().Find("in Labaratory"), nullptr) << "the preloaded laboratory";
}

TEST_F(LevelFixture, TheLastElementWinsWithTimeLeftAndStopsTheCountdown) {
  ads.ready = true;
  // Level 21 has the highest win share, 0.8, so 2 of 3 would not be enough and the third target
  // settles it.
  Open(21, 3);
  Run(10);
  Destroy(3);
  EXPECT_EQ(Win().shows, 1);
  EXPECT_TRUE(Offer().percents.empty());
  EXPECT_TRUE(LevelManager::IsFinished());
  EXPECT_FALSE(timer->IsActive());
  Run(5);
  EXPECT_EQ(timer->CurrentTime(), 39) << "the countdown stays where the level ended";

  // A completion raised again after the end changes nothing.
  ProgressBar::CompleteElement(*targets[0], true);
  EXPECT_EQ(Win().shows, 1);
}

TEST_F(LevelFixture, StartAndEndAreReportedAsProgressionEvents) {
  const auto file =
      std::filesystem::path(::testing::TempDir()) / ("vexmoor_level_" + std::to_string(getpid()));
  // Clears any file left by an earlier process with the same id, since the test reads the first
  // two lines as the start and the end.
  std::filesystem::remove(file);
  Analytics::Configure(file, true);
  Open(1, 2);
  Destroy(1);
  RunOutOfTime();
  Analytics::Reset();
  std::ifstream in(file);
  std::string start, end;
  std::getline(in, start);
  std::getline(in, end);
  std::filesystem::remove(file);
  EXPECT_NE(start.find(R"("status":"Start","level":"Level_1")"), std::string::npos) << start;
  EXPECT_NE(end.find(R"("status":"Complete","level":"Level_1")"), std::string::npos) << end;
}

// Stands in for a gold spawn point and only counts how often the level starts it.
class CountingSpawn : public Game::GoldSpawnPoint {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

struct DrawCase {
  int spawns;
  int kept;
};

class GoldSpawnDraw : public LevelFixture,
                      public ::testing::WithParamInterface<std::tuple<DrawCase, std::uint64_t>> {};

TEST_P(GoldSpawnDraw, KeepsExactlyTheCountAndRemovesTheRest) {
  const auto& [c, seed] = GetParam();
  // The seed makes each draw repeatable. Every case runs with three seeds, so the count can't be
  // right for one lucky choice only.
  engine::Random::InitState(seed);
  std::vector<engine::Handle<CountingSpawn>> spawns;
  for (int i = 0; i < c.spawns; ++i)
    spawns.emplace_back(&world.CreateWith<CountingSpawn>("GoldSpawn " + std::to_string(i)));
  // Set before Open, which copies it into the manager; the points above must exist by then too.
  goldStickmens = c.kept;
  Open(1, 1);
  world.Step(1, kFrame);  // removals happen at the end of a frame
  int kept = 0;
  // Handles of removed points test false, so only the kept ones are counted.
  for (auto& spawn : spawns)
    if (spawn) {
      EXPECT_EQ(spawn->inits, 1) << "a kept point is started, once";
      ++kept;
    }
  EXPECT_EQ(kept, c.kept);
  EXPECT_TRUE(world.Log().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, GoldSpawnDraw,
                         ::testing::Combine(::testing::Values(DrawCase{4, 1}, DrawCase{5, 3},
                                                              DrawCase{3, 3}, DrawCase{2, 0}),
                                            ::testing::Values(1u, 2u, 3u)));

// Asking for 2 with 1 point present must not fail the draw: the single point is kept and started,
// and the shortage is logged as an error.
TEST_F(LevelFixture, MoreGoldStickmenThanSpawnPointsIsReportedAndKeepsThemAll) {
  auto& only = world.CreateWith<CountingSpawn>("GoldSpawn");
  goldStickmens = 2;
  Open(1, 1);
  EXPECT_EQ(only.inits, 1);
  EXPECT_TRUE(world.Log().ContainsError("2 gold stickmen wanted but the level has 1"));
}

}  // namespace

/*
 * Checks that progression and advert events end up as JSON lines on disk, and that nothing is
 * written when recording is switched off. The fixture gives each test its own temporary folder, a
 * clock stopped at a fixed time and a fake advert provider. The last test runs the chain from end
 * to end: a rewarded button asks the provider for an advert, pays when it was watched through, and
 * leaves one line in the log.
 */
#include "game/core/services/analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/device/clock.h"
#include "engine/testing/test_world.h"
#include "fake_ad_provider.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/core/services/rewarded_button.h"

namespace {

using Core::Services::Analytics;
using Core::Services::ProgressionStatus;
using Core::Services::RewardedAdService;

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder carries the test's name so that tests running side by side do not share it, and
    // it is emptied first because an aborted run may have left lines behind.
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_analytics_") + test->name());
    std::filesystem::remove_all(folder);
    auto& clock = world.GetWorld().AddSubsystem<engine::Clock>();
    clock.Set(std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{12});
    RewardedAdService::SetProvider(&ads);
  }
  // The advert service holds a pointer to ads, so the statics are reset here, while ads is still
  // alive.
  ~AnalyticsTest() override {
    engine::StaticReset::ResetAll();
    std::filesystem::remove_all(folder);
  }

  // The fixture creates neither the folder nor "data" inside it, so that is left to the recorder.
  std::filesystem::path File() const { return folder / "data" / Analytics::FILE_NAME; }

  // Each line is parsed alone, so a record spread over two lines would throw. A file that does not
  // exist gives an empty list. The ordered type keeps the keys as written, which the dump
  // comparisons need.
  std::vector<nlohmann::ordered_json> Lines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(File());
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  std::filesystem::path folder;
  engine::testing::TestWorld world;
  FakeAdProvider ads;
};

TEST_F(AnalyticsTest, EventsAreAppendedOneJsonLineEach) {
  Analytics::Configure(File(), true);
  Analytics::ProgressionEvent(ProgressionStatus::Start, "Level_3");
  Analytics::AdvertEvent("+30 seconds RV");
  Analytics::ProgressionEvent(ProgressionStatus::Fail, "Level_\"3\"\nx");
  world.GetWorld().SetActiveScene(world.GetWorld().CreateScene("Level_TD"));
  Analytics::ProgressionEvent(ProgressionStatus::Complete);  // named by the active scene

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(
      lines[0].dump(),
      R"({"event":"progression","status":"Start","level":"Level_3","time":"2024-05-01T12:00:00Z"})");
  EXPECT_EQ(lines[1].dump(),
            R"({"event":"ad","action":"RewardReceived","adType":"RewardedVideo","network":"AD",)"
            R"("placement":"+30 seconds RV","time":"2024-05-01T12:00:00Z"})");
  // Names with quotes or line breaks stay inside their one line.
  EXPECT_EQ(lines[2]["level"], "Level_\"3\"\nx");
  EXPECT_EQ(lines[2]["status"], "Fail");
  EXPECT_EQ(lines[3]["level"], "Level_TD");
  EXPECT_EQ(lines[3]["status"], "Complete");
}

TEST_F(AnalyticsTest, ADevelopmentRunRecordsNothing) {
  Analytics::Configure(File(), false);
  Analytics::ProgressionEvent(ProgressionStatus::Complete, "Level_TD");
  Analytics::AdvertEvent("New Mix RV");
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AnalyticsTest, RewardedButtonPaysOnceAfterAnEarnedAdvertAndRecordsIt) {
  Analytics::Configure(File(), true);
  auto& button = world.CreateWith<UI::RewardedButton>("Double");
  int rewarded = 0, canceled = 0;
  ads.ready = true;

  // An advert is ready here, so a count of 0 shows that the button itself refused.
  button.PlayRewarded();  // disarmed until shown
  EXPECT_EQ(ads.shows, 0);

  button.Show([&] { ++rewarded; }, [&] { ++canceled; });
  ads.ready = false;
  button.PlayRewarded();  // no advert ready: ignored
  EXPECT_EQ(ads.shows, 0);

  ads.ready = true;
  button.PlayRewarded();
  ads.Close(false);  // closed early: still armed, nothing paid
  EXPECT_EQ(rewarded, 0);
  EXPECT_FALSE(button.IsShowedRewarded());

  ads.ready = true;
  button.PlayRewarded();
  ads.Close(true);
  EXPECT_EQ(rewarded, 1);
  EXPECT_TRUE(button.IsShowedRewarded());
  // Made ready again so that the next press can fail for one reason only: the button was disarmed
  // by the paid reward.
  ads.ready = true;
  button.PlayRewarded();  // disarmed again
  // Two adverts were shown, one closed early and one earned, yet the log below holds a single
  // line, for the earned one.
  EXPECT_EQ(ads.shows, 2);

  button.Cancel();
  EXPECT_EQ(canceled, 1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["placement"], "2X coins RV");
}

}  // namespace

/*
 * Runs the demo advert provider behind the static RewardedAdService with simulated time and
 * scripted taps. Start stores the settings and calls AdsBridge::Init; the tests then step past the
 * load time, ask for a show, and either let the countdown run out or tap the close control. Reward
 * callbacks write to the fixture's counter, so a payment is seen there and not through the
 * provider. The settings and services are static and outlive a test, which is why the fixture
 * resets them when it goes.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/device/core_settings.h"
#include "game/core/device/extention.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/services/demo_rewarded_ad_provider.h"
#include "game/core/services/rewarded_ad_service.h"

namespace {

using Core::Services::AdsBridge;
using Core::Services::DemoRewardedAdProvider;
using Core::Services::RewardedAdService;

class DemoAdvertTest : public ::testing::Test {
 protected:
  DemoAdvertTest() {
    engine::InstallUi(world.GetWorld());
    input = &engine::InstallScriptedInput(world.GetWorld());
  }
  // Runs in the destructor body, before the members are destroyed, so the static state is dropped
  // while the world still exists.
  ~DemoAdvertTest() override { engine::StaticReset::ResetAll(); }

  // The settings go in before Init, so that Init sees the switches of this call. The result is
  // null when adverts are switched off.
  DemoRewardedAdProvider* Start(bool needRewarded = true, bool demo = true) {
    Core::Settings::CoreSettingsData settings;
    settings.needRewarded = needRewarded;
    settings.useDemoAdsInBuild = demo;
    Core::Settings::CoreSettings::SetData(settings);
    AdsBridge::Init();
    return AdsBridge::DemoProvider();
  }

  void TapCloseControl(DemoRewardedAdProvider& ads) {
    auto* rect = ads.CloseButton()->GetGameObject().GetComponent<engine::RectTransform>();
    input->Tap(rect->ScreenPosition());
    world.Step();
  }

  engine::testing::TestWorld world;
  engine::ScriptedInput* input = nullptr;
  int rewards = 0;
};

TEST_F(DemoAdvertTest, ReadyAfterAShortLoadAndPaysOnlyForAWatchedCountdown) {
  DemoRewardedAdProvider* ads = Start();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->GetGameObject().Name(), "[AdsBridge]");
  EXPECT_FALSE(RewardedAdService::ShowRewarded([&] { ++rewards; }));  // still loading
  world.GetTime().SetTimeScale(0);  // a paused game does not hold the advert up
  world.StepSeconds(DemoRewardedAdProvider::LOAD_SECONDS + 0.1f);
  ASSERT_TRUE(RewardedAdService::IsRewardedReady());

  EXPECT_TRUE(RewardedAdService::ShowRewarded([&] { ++rewards; }));
  EXPECT_FALSE(RewardedAdService::IsRewardedReady());
  EXPECT_TRUE(ads->Panel()->ActiveInHierarchy());
  EXPECT_EQ(ads->CountdownText()->GetText(), "Reward in 5");
  world.Step();
  EXPECT_TRUE(Core::Tools::Extention::IsPointerOverUIObject());  // the panel covers the screen

  // One step and then the watch time less 0.2 s have passed, so a fraction of a second is left.
  // The text rounds up and still reads 1; the next 0.3 s crosses the end.
  world.StepSeconds(DemoRewardedAdProvider::WATCH_SECONDS - 0.2f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(ads->CountdownText()->GetText(), "Reward in 1");
  world.StepSeconds(0.3f);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->Panel()->ActiveInHierarchy());
  EXPECT_TRUE(ads->IsLoading());  // the next one is on its way
  world.StepSeconds(10);
  EXPECT_EQ(rewards, 1);
}

TEST_F(DemoAdvertTest, ClosingEarlyPaysNothing) {
  DemoRewardedAdProvider* ads = Start();
  world.StepSeconds(DemoRewardedAdProvider::LOAD_SECONDS + 0.1f);
  // The two callbacks add different amounts, so the total tells which ran: 10 is the first alone,
  // 11 both, 1 the second alone.
  RewardedAdService::ShowRewarded([&] { rewards += 10; });
  world.StepSeconds(4.0f);
  TapCloseControl(*ads);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_FALSE(ads->Panel()->ActiveInHierarchy());
  // This wait gives a late payment time to appear and also lets the next advert load, which the
  // show below needs.
  world.StepSeconds(DemoRewardedAdProvider::LOAD_SECONDS + 0.1f);
  EXPECT_EQ(rewards, 0);

  RewardedAdService::ShowRewarded([&] { rewards += 1; });
  world.StepSeconds(DemoRewardedAdProvider::WATCH_SECONDS + 0.1f);
  EXPECT_EQ(rewards, 1);  // only the later callback
}

TEST_F(DemoAdvertTest, AdvertsSwitchedOffAreNeverReady) {
  for (auto [needRewarded, demo] : {std::pair{false, true}, std::pair{true, false}}) {
    EXPECT_EQ(Start(needRewarded, demo), nullptr);
    world.StepSeconds(3);
    EXPECT_FALSE(RewardedAdService::IsRewardedReady());
    EXPECT_FALSE(RewardedAdService::ShowRewarded([&] { ++rewards; }));
  }
  EXPECT_EQ(rewards, 0);
}

}  // namespace

// The extra-time offer in a level's interface: the share bar, the refuse button that waits for the
// offer's countdown, the advert that buys more time, the refusal by the countdown, and a level in
// which the offer is taken twice and then runs out.

#include "game/ui/time_out.h"

#include <gtest/gtest.h>

#include <vector>

#include "../services/fake_ad_provider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/ui/progress_bar.h"
#include "interface_fixture.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/city_ui/level_rules_prefab.h"

namespace {

using Scenes::CityUi::TIME_OUT_COUNTDOWN;
using Scenes::CityUi::TIME_OUT_NO_THANKS;
using UI::TimeOut;

// The slide in, and the slide out with its margin.
constexpr float kSlideIn = TimeOut::SLIDE_TIME + 0.1f;

class TimeOutTest : public InterfaceFixture {
 protected:
  // The advert provider is put in place and made ready before the level is built, and the closing
  // step gives the new level one frame, so the pointers kept here belong to a level that has
  // already run once.
  TimeOutTest() {
    InstallHeadless();
    Core::Services::RewardedAdService::SetProvider(&ads);
    ads.ready = true;
    SetLevel(3);
    CompleteFirstMix();
    level = &Scenes::BuildLevelRules(world.GetScene(), nullptr);
    offer = level->GetComponentInChildren<TimeOut>(true);
    gameUI = level->GetTransform()
                 .Find("[LevelInterface]/GamePanel")
                 ->GetGameObject()
                 .GetComponent<engine::CanvasGroup>();
    world.Step();
  }

  // Both outcomes are counted rather than flagged, so a test can tell one call from two. The
  // default of 40 percent suits the tests that do not look at the bar.
  void ShowOffer(int percent = 40) {
    offer->Show(
        percent, [this] { ++successes; }, [this] { ++failures; });
  }
  engine::GameObject& Child(const char* path) {
    return offer->GetTransform().Find(path)->GetGameObject();
  }
  // This reads the button's own flag and not its parents', so it answers even when the panel round
  // it is hidden.
  bool RefuseShown() { return Child("Panel/Card/NoThanks").ActiveSelf(); }
  float PanelY() {
    return Child("Panel").GetComponent<engine::RectTransform>()->AnchoredPosition().y;
  }

  FakeAdProvider ads;
  engine::GameObject* level = nullptr;
  TimeOut* offer = nullptr;
  engine::CanvasGroup* gameUI = nullptr;
  int successes = 0, failures = 0;
};

TEST_F(TimeOutTest, TheBarShowsTheShareOfTheChestReached) {
  struct Case {
    int percent;
    float width;
  };
  // The three widths lie on one line, 25 + 6 * percent: 71 % gives 25 + 426 = 451. A plain share
  // of the full width would give 444 there and nothing at 0 %.
  for (const Case c : std::vector<Case>{{0, 25}, {71, 451}, {100, 625}}) {
    ShowOffer(c.percent);
    // No frame is stepped between showing and measuring, so Show itself has to size the bar.
    const engine::Vector2 size =
        Child("Panel/Card/ProgressBar/Share").GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_EQ(size, engine::Vector2(c.width, 40)) << c.percent << " %";
  }
}

TEST_F(TimeOutTest, TheCountdownShowsTheRefuseButtonThenRefusesForThePlayer) {
  ShowOffer();
  EXPECT_EQ(PanelY(), TimeOut::ABOVE) << "it comes in from above";
  // Counted from Show, this wait ends at SLIDE_TIME + TIME_OUT_NO_THANKS - 0.1, the next one 0.4 s
  // later, and the third at SLIDE_TIME + TIME_OUT_COUNTDOWN - 0.1. Changing one of them shifts all
  // the checks after it.
  world.StepSeconds(kSlideIn + TIME_OUT_NO_THANKS - 0.2f, 0.05f);
  EXPECT_EQ(PanelY(), TimeOut::SHOWN);
  EXPECT_FLOAT_EQ(gameUI->Alpha(), 0) << "the interface is hidden while the offer is up";
  EXPECT_FALSE(RefuseShown()) << "not before the countdown asks for it";
  world.StepSeconds(0.4f, 0.05f);
  EXPECT_TRUE(RefuseShown());
  world.StepSeconds(TIME_OUT_COUNTDOWN - TIME_OUT_NO_THANKS - 0.4f, 0.05f);
  EXPECT_EQ(failures, 0) << "the refusal waits for the panel to slide away";
  world.StepSeconds(kSlideIn, 0.05f);
  EXPECT_EQ(PanelY(), TimeOut::BELOW);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_FLOAT_EQ(gameUI->Alpha(), 0) << "the level ends without its interface";
  // A whole further countdown passes, so a second refusal would have time to show in the count.
  world.StepSeconds(TIME_OUT_COUNTDOWN, 0.1f);
  EXPECT_EQ(failures, 1) << "one outcome a showing";
}

TEST_F(TimeOutTest, TheAdvertWorksBeforeTheRefuseButtonAndAnEarlyCloseChangesNothing) {
  ShowOffer();
  world.StepSeconds(kSlideIn + 0.5f, 0.05f);
  ASSERT_FALSE(RefuseShown());
  offer->PlayRewarded();
  ads.Close(false);  // closed before its end: no reward
  world.StepSeconds(1, 0.05f);
  EXPECT_TRUE(offer->GetGameObject().ActiveSelf()) << "the offer stays up";
  // The counters only go up, so a sum of zero means neither callback ran.
  EXPECT_EQ(successes + failures, 0);

  ads.ready = true;
  offer->PlayRewarded();
  ads.Close(true);
  world.StepSeconds(kSlideIn, 0.05f);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(gameUI->Alpha(), 1) << "the interface is back";
  // The time left on the countdown when the advert was taken is well within this wait, so a
  // countdown still running would call the refusal here.
  world.StepSeconds(TIME_OUT_COUNTDOWN, 0.1f);
  EXPECT_EQ(failures, 0) << "the countdown of an accepted offer refuses nothing";
}

TEST_F(TimeOutTest, ALevelThatTakesTheOfferTwiceEndsOnceWhenTheThirdRunsOut) {
  std::vector<engine::GameObject*> targets;
  for (int i = 0; i < 10; ++i) {
    targets.push_back(&world.Create("Target"));
    UI::ProgressBar::AddElement(*targets.back(), true);
  }
  // One of ten targets is done, so the level has some progress but is not won.
  UI::ProgressBar::CompleteElement(*targets[0], true);
  auto* timer = level->GetComponentInChildren<Game::Timer>(true);
  const auto runOut = [&] {
    // At most 300 steps of 0.25 s, or 75 s of level time, so a timer that never stops ends in a
    // failed check and not in an endless loop.
    for (int i = 0; i < 300 && timer->IsActive(); ++i) world.Step(1, 0.25f);
    world.StepSeconds(kSlideIn, 0.05f);
  };
  for (int accepted = 0; accepted < 2; ++accepted) {
    ads.ready = true;
    runOut();
    ASSERT_TRUE(offer->GetGameObject().ActiveSelf()) << "offer " << accepted + 1;
    EXPECT_TRUE(Game::LevelManager::IsPaused());
    offer->PlayRewarded();
    ads.Close(true);
    world.StepSeconds(kSlideIn, 0.05f);
    EXPECT_FALSE(Game::LevelManager::IsPaused());
    // The check comes after the slide out, by when the timer has already taken one second off the
    // extra time.
    EXPECT_EQ(timer->CurrentTime(), Game::LevelManager::EXTRA_TIME - 1);
  }
  // An advert is on hand for the third offer too, so it is the countdown that ends the level and
  // not the lack of one.
  ads.ready = true;
  runOut();
  ASSERT_TRUE(offer->GetGameObject().ActiveSelf());
  world.StepSeconds(TIME_OUT_COUNTDOWN + kSlideIn, 0.05f);
  EXPECT_TRUE(Game::LevelManager::IsFinished());
  // IsFinished would read the same after a second ending, so the endings are counted in the log.
  int ends = 0;
  for (const auto& entry : world.Log().Entries())
    if (entry.message.find("Failed level: Level_3") != std::string::npos) ++ends;
  EXPECT_EQ(ends, 1);
}

}  // namespace

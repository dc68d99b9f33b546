// The result panels of a city level: what a win and a loss credit before the panel shows, the
// glows of a full kill, and the doubled coins of the advert.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/core/services/rewarded_button.h"
#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/ui/fail_panel.h"
#include "game/ui/progress_bar.h"
#include "game/ui/win_panel.h"
#include "interface_fixture.h"

namespace {

using UI::ProgressBar;

class ResultPanelTest : public InterfaceFixture {
 protected:
  ResultPanelTest() {
    InstallHeadless();
    Core::Services::RewardedAdService::SetProvider(&ads);
    SetLevel(3);
    world.CreateWith<ProgressBar>("ProgressBar");
    world.Step();
  }

  // `killed` of `count` stickmen of a kind.
  void Kills(const char* id, int killed, int count) {
    for (int i = 0; i < count; ++i) ProgressBar::AddCounterElement(id);
    for (int i = 0; i < killed; ++i) ProgressBar::CompleteCounterElement(id);
  }

  template <class Panel>
  Panel& MakePanel(const char* name) {
    engine::GameObject& object = world.Create(name);
    object.SetActive(false);
    auto& panel = object.AddComponent<Panel>();
    money = &world.Create("Money").AddComponent<engine::Text>();
    engine::SetFields(panel, {{"_moneyText", *money}});
    return panel;
  }

  int Stars() { return SaveManager::GetInt("Level_3_Stars", 0); }
  int Level() { return SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, 1); }

  FakeAdProvider ads;
  engine::Text* money = nullptr;
};

TEST_F(ResultPanelTest, AWinCreditsTheCoinsAndBothKillBonusesAtOnce) {
  struct Case {
    int coins, stickmen, ofStickmen, gold, ofGold, credited;
  };
  for (const Case c : std::vector<Case>{{30, 9, 20, 0, 0, 30 + 45 + 1},
                                        {0, 20, 20, 1, 2, 0 + 100 + 50},
                                        {12, 0, 5, 0, 1, 12 + 1 + 1}}) {
    StartGame();
    SetLevel(3);
    world.CreateWith<ProgressBar>("ProgressBar");
    world.Step();
    Kills(ProgressBar::STICKMENS, c.stickmen, c.ofStickmen);
    Kills(ProgressBar::GOLD_STICKMENS, c.gold, c.ofGold);
    auto& panel = MakePanel<UI::WinPanel>("WinPanel");
    const int before = Wallet::Money();
    panel.PlayAnim(0.5f, c.coins);
    EXPECT_EQ(Wallet::Money() - before, c.credited) << c.coins << " coins";
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  }
}

TEST_F(ResultPanelTest, AWinAdvancesTheLevelStarsTheSceneAndAddsAStarALossOnlyPays) {
  Kills(ProgressBar::STICKMENS, 3, 10);
  const int td = TDInfo::Stars();
  MakePanel<UI::FailPanel>("FailPanel").PlayAnim(30);
  EXPECT_EQ(Wallet::Money(), 30) << "the coins picked up are kept";
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(TDInfo::Stars(), td);
  EXPECT_FALSE(::Tutorial::FirstMixTutorial()) << "the first result ends the first-mix tutorial";

  MakePanel<UI::WinPanel>("WinPanel").PlayAnim(0.5f, 30);
  EXPECT_EQ(Level(), 4);
  EXPECT_EQ(Stars(), 3);
  EXPECT_EQ(TDInfo::Stars(), td + 1);
}

TEST_F(ResultPanelTest, TheGlowShowsOnlyWhenEveryStickmanOfItsKindWasKilled) {
  struct Case {
    int killed, of;
    bool glows;
  };
  for (const Case c : std::vector<Case>{{100, 100, true}, {99, 100, false}}) {
    StartGame();
    world.CreateWith<ProgressBar>("ProgressBar");
    world.Step();
    Kills(ProgressBar::STICKMENS, c.killed, c.of);
    Kills(ProgressBar::GOLD_STICKMENS, c.killed, c.of);
    auto& panel = MakePanel<UI::WinPanel>("WinPanel");
    engine::GameObject& first = world.Create("FirstGlow");
    engine::GameObject& second = world.Create("SecondGlow");
    first.SetActive(false);
    second.SetActive(false);
    engine::SetFields(panel, {{"_firstGlow", first}, {"_secondGlow", second}});
    panel.PlayAnim(1, 0);
    panel.EnableFirstGlow();
    panel.EnableSecondGlow();
    EXPECT_EQ(first.ActiveSelf(), c.glows) << c.killed << " %";
    EXPECT_EQ(second.ActiveSelf(), c.glows) << c.killed << " %";
  }
}

TEST_F(ResultPanelTest, TheAdvertDoublesTheCoinsAndCountsThemUpBeforeLeaving) {
  Kills(ProgressBar::STICKMENS, 9, 20);
  auto& panel = MakePanel<UI::WinPanel>("WinPanel");
  engine::GameObject& offer = world.Create("RewardedButton");
  offer.SetActive(false);
  auto& button = offer.AddComponent<UI::RewardedButton>();
  engine::SetFields(panel, {{"_rewardedButton", button}});
  ads.ready = true;
  panel.PlayAnim(0.1f, 30);  // below the chest share: the offer instead of the strongbox
  panel.StartMoneyProgress();
  panel.StartFirstCounter();
  panel.StartSecondCounter();
  world.StepSeconds(2, 0.05f);
  EXPECT_EQ(money->GetText(), "76") << "the running total";
  panel.TryGiveGoldChests();
  EXPECT_TRUE(offer.ActiveSelf());
  button.PlayRewarded();
  ads.Close(true);
  EXPECT_EQ(Wallet::Money(), 152);
  world.StepSeconds(0.2f, 0.05f);
  const int midway = std::stoi(money->GetText());
  EXPECT_GT(midway, 76);
  EXPECT_LT(midway, 152);
  world.StepSeconds(0.3f, 0.05f);
  EXPECT_EQ(money->GetText(), "152");
}

}  // namespace

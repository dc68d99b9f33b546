// The result panels of a city level: what a win and a loss credit before the panel shows, the
// glows of a full kill, and the doubled coins of the advert.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/city/level/level_manager.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/core/services/rewarded_button.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/ui/fail_panel.h"
#include "game/ui/progress_bar.h"
#include "game/ui/safe_rewarded.h"
#include "game/ui/win_panel.h"
#include "interface_fixture.h"
#include "scenes/city_ui/result_panels.h"

namespace {

using UI::ProgressBar;

// A result is worked out from three things that must stand before `PlayAnim`: the saved level, the
// current bar with its kill counters, and the wallet. The constructor sets level 3 and a bar,
// `Kills` fills the counters, and `MakePanel` supplies an inactive panel with a money label.
// `PlayAnim` then credits and shows the result, and the tests compare the wallet, the saved values
// and the label. Tests that call `StartGame` again have to create a new bar as well.
class ResultPanelTest : public InterfaceFixture {
 protected:
  ResultPanelTest() {
    InstallHeadless();
    // The service gets a pointer to the fixture's own provider, so a test decides when an advert
    // is ready and whether it was watched.
    Core::Services::RewardedAdService::SetProvider(&ads);
    SetLevel(3);
    world.CreateWith<ProgressBar>("ProgressBar");
    world.Step();
  }

  // `killed` of `count` stickmen of a kind.
  void Kills(const char* id, int killed, int count) {
    // All are registered before any is completed, since completing an id that is not registered
    // does nothing.
    for (int i = 0; i < count; ++i) ProgressBar::AddCounterElement(id);
    for (int i = 0; i < killed; ++i) ProgressBar::CompleteCounterElement(id);
  }

  template <class Panel>
  Panel& MakePanel(const char* name) {
    engine::GameObject& object = world.Create(name);
    // The panel is left inactive on purpose: showing it is up to `PlayAnim`.
    object.SetActive(false);
    auto& panel = object.AddComponent<Panel>();
    // `money` follows the panel made last. A test that makes two panels can read only the second
    // one's label through it.
    money = &world.Create("Money").AddComponent<engine::Text>();
    engine::SetFields(panel, {{"_moneyText", *money}});
    return panel;
  }

  // The key is fixed to level 3, so this still reads the finished level's stars after a win has
  // moved the current level on to 4.
  int Stars() { return SaveManager::GetInt("Level_3_Stars", 0); }
  int Level() { return SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, 1); }

  FakeAdProvider ads;
  engine::Text* money = nullptr;
};

TEST_F(ResultPanelTest, AWinCreditsTheCoinsAndBothKillBonusesAtOnce) {
  struct Case {
    int coins, stickmen, ofStickmen, gold, ofGold, credited;
  };
  // Each kind pays its kill percentage in coins, but at least 1. 9 of 20 is 45 %, and no gold
  // stickmen at all still pay 1: 30 + 45 + 1 = 76. 20 of 20 and 1 of 2 pay 100 + 50. Two kinds
  // with no kills pay 1 each on top of the 12 coins.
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
    // Only the difference is compared, so the check does not depend on what the wallet held before
    // the case.
    const int before = Wallet::Money();
    panel.PlayAnim(0.5f, c.coins);
    // Read without stepping the world: the credit must not wait for the counting animation, or
    // leaving early would lose it.
    EXPECT_EQ(Wallet::Money() - before, c.credited) << c.coins << " coins";
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  }
}

TEST_F(ResultPanelTest, AWinAdvancesTheLevelStarsTheSceneAndAddsAStarALossOnlyPays) {
  // 3 of 10 would be worth 30 more coins on a win. The loss below pays exactly the 30 picked up,
  // which shows that it gives no kill bonus.
  Kills(ProgressBar::STICKMENS, 3, 10);
  const int td = TDInfo::Stars();
  // The loss comes first, while the level and both star counts are still untouched, so any change
  // it made to them would show.
  MakePanel<UI::FailPanel>("FailPanel").PlayAnim(30);
  EXPECT_EQ(Wallet::Money(), 30) << "the coins picked up are kept";
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(TDInfo::Stars(), td);
  EXPECT_FALSE(::Tutorial::FirstMixTutorial()) << "the first result ends the first-mix tutorial";

  MakePanel<UI::WinPanel>("WinPanel").PlayAnim(0.5f, 30);
  EXPECT_EQ(Level(), 4);
  // The three stars belong to the level just won, although the current level is already 4.
  EXPECT_EQ(Stars(), 3);
  EXPECT_EQ(TDInfo::Stars(), td + 1);
}

TEST_F(ResultPanelTest, TheGlowShowsOnlyWhenEveryStickmanOfItsKindWasKilled) {
  struct Case {
    int killed, of;
    bool glows;
  };
  // 99 of 100 is the nearest miss in whole percent, so the glow cannot be granted by rounding up.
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
    // Both glows start inactive, and the two enable calls may switch them on only at a full kill
    // of their kind.
    engine::SetFields(panel, {{"_firstGlow", first}, {"_secondGlow", second}});
    panel.PlayAnim(1, 0);
    panel.EnableFirstGlow();
    panel.EnableSecondGlow();
    EXPECT_EQ(first.ActiveSelf(), c.glows) << c.killed << " %";
    EXPECT_EQ(second.ActiveSelf(), c.glows) << c.killed << " %";
  }
}

TEST_F(ResultPanelTest, TheAdvertDoublesTheCoinsAndCountsThemUpBeforeLeaving) {
  // 9 of 20 pays 45 and the absent gold stickmen pay 1, so with the 30 coins the win credits 76 at
  // once.
  Kills(ProgressBar::STICKMENS, 9, 20);
  auto& panel = MakePanel<UI::WinPanel>("WinPanel");
  engine::GameObject& offer = world.Create("RewardedButton");
  offer.SetActive(false);
  auto& button = offer.AddComponent<UI::RewardedButton>();
  engine::SetFields(panel, {{"_rewardedButton", button}});
  ads.ready = true;
  panel.PlayAnim(0.1f, 30);  // below the chest share: the offer instead of the strongbox
  // The counting stages are started by hand here instead of waiting for the panel's timeline.
  // Together they bring the label to 30 + 45 + 1.
  panel.StartMoneyProgress();
  panel.StartFirstCounter();
  panel.StartSecondCounter();
  world.StepSeconds(2, 0.05f);
  EXPECT_EQ(money->GetText(), "76") << "the running total";
  panel.TryGiveGoldChests();
  EXPECT_TRUE(offer.ActiveSelf());
  button.PlayRewarded();
  ads.Close(true);
  // The win had already credited 76, so the advert adds another 76. The wallet has the whole sum
  // while the label still shows the old one.
  EXPECT_EQ(Wallet::Money(), 152);
  // After 0.2 s the label must be between the two sums, and by 0.5 s it must have arrived, so the
  // player sees the doubled coins being counted.
  world.StepSeconds(0.2f, 0.05f);
  const int midway = std::stoi(money->GetText());
  EXPECT_GT(midway, 76);
  EXPECT_LT(midway, 152);
  world.StepSeconds(0.3f, 0.05f);
  EXPECT_EQ(money->GetText(), "152");
}

// A chest that shows what it was given and closes when the test says.
class FakeChest : public UI::ChestPresentation {
 public:
  // Keeps the callback instead of calling it, so the panel waits until the test closes the chest.
  void Show(std::vector<UI::ChestPrize> prizes, std::vector<int>,
            std::function<void()> onComplete) override {
    shown.push_back(prizes);
    close = std::move(onComplete);
  }
  void Close() {
    // The callback is moved out before it is called because it may open the next chest, which
    // stores a new callback in `close`. Clearing `close` afterwards would lose that one. Closing
    // with nothing open does nothing.
    auto closing = std::move(close);
    close = nullptr;
    if (closing) closing();
  }
  std::vector<std::vector<UI::ChestPrize>> shown;
  std::function<void()> close;
};

TEST_F(ResultPanelTest, GoldChestsOpenOneByOneThenTheStrongboxAtTheChestShareOrElseTheOffer) {
  struct Case {
    float progress;
    bool strongbox;
  };
  const float share = Game::LevelManager::ProgresForChest();
  // The share itself is enough for the strongbox, and a thousandth less already gives the offer.
  for (const Case c : std::vector<Case>{{share, true}, {share - 0.001f, false}}) {
    SCOPED_TRACE(c.progress);
    StartGame();
    SetLevel(3);
    world.CreateWith<ProgressBar>("ProgressBar");
    world.Step();
    Kills(ProgressBar::GOLD_STICKMENS, 2, 2);
    // Set again in every case, after `StartGame`, so the advert is ready before the panel decides
    // what to offer.
    Core::Services::RewardedAdService::SetProvider(&ads);
    ads.ready = true;
    engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Interface");
    UI::WinPanel& panel = Scenes::CityUi::BuildWinPanel(engine::ui::RectOf(canvas.GetGameObject()));
    auto& chest = world.CreateWith<FakeChest>("GoldChest");
    // The built panel's chest is replaced by the fake one; the strongbox and the offer remain
    // those of the real scene.
    engine::SetFields(panel, {{"_goldChest", chest}});
    // Passing true includes inactive objects. Both widgets have to be found before the panel shows
    // either of them.
    auto* safe = canvas.GetGameObject().GetComponentInChildren<UI::SafeRewarded>(true);
    auto* offer = canvas.GetGameObject().GetComponentInChildren<UI::RewardedButton>(true);
    panel.PlayAnim(c.progress, 0);
    panel.TryGiveGoldChests();
    // Two gold stickmen were killed, yet only one chest may open until its callback has run.
    ASSERT_EQ(chest.shown.size(), 1u);
    chest.Close();
    EXPECT_EQ(chest.shown.size(), 2u) << "the second chest once the first has closed";
    // Neither may appear while a gold chest is still open. They are checked again after the last
    // one closes.
    EXPECT_FALSE(safe->GetGameObject().ActiveSelf());
    EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
    chest.Close();
    EXPECT_EQ(chest.shown.size(), 2u);
    EXPECT_EQ(chest.shown[1],
              (std::vector<UI::ChestPrize>{UI::ChestPrize::Money, UI::ChestPrize::Card,
                                           UI::ChestPrize::Random}));
    EXPECT_EQ(safe->GetGameObject().ActiveSelf(), c.strongbox);
    EXPECT_EQ(offer->GetGameObject().ActiveSelf(), !c.strongbox);
  }
}

TEST_F(ResultPanelTest, TheStrongboxGivesOneCardOfTheOneTakenAndThenLetsThePanelFinish) {
  // All monsters are opened and their cards set to 0, so the sums of cards below count only what
  // this test hands out.
  for (const MonsterInfo& monster : MonstersDB::Current().monsters()) {
    monster.Open();
    monster.SetCardCount(0);
  }
  engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Interface");
  UI::WinPanel& panel = Scenes::CityUi::BuildWinPanel(engine::ui::RectOf(canvas.GetGameObject()));
  auto* safe = canvas.GetGameObject().GetComponentInChildren<UI::SafeRewarded>(true);
  panel.PlayAnim(1, 0);
  world.StepSeconds(5, 0.05f);  // the panel's own timeline opens the strongbox
  ASSERT_TRUE(safe->GetGameObject().ActiveSelf());
  std::vector<UI::BonusCard*> cards =
      safe->GetGameObject().GetComponentsInChildren<UI::BonusCard>();
  ASSERT_EQ(cards.size(), 3u);
  // Read after the win has been credited, so that the comparison at the end concerns the strongbox
  // alone.
  const int before = Wallet::Money();
  auto cardsOwned = [] {
    int owned = 0;
    for (const MonsterInfo& monster : MonstersDB::Current().monsters())
      owned += monster.CardCount();
    return owned;
  };
  const int owned = cardsOwned();  // the win panel's own card may be among them

  // The first click settles the choice. Neither clicking another card nor clicking the same one
  // again may grant a second card.
  cards[1]->Click();
  cards[0]->Click();  // too late: only deals another monster
  cards[1]->Click();
  world.StepSeconds(0.6f, 0.05f);
  EXPECT_TRUE(cards[1]->IsClicked());
  EXPECT_FALSE(cards[0]->IsClicked());
  EXPECT_FALSE(cards[2]->IsClicked());
  // An untaken card still gets a monster to show, which is why the cards owned are counted
  // separately below.
  EXPECT_NE(cards[0]->Monster(), nullptr) << "dealt and shown";
  EXPECT_EQ(cardsOwned(), owned + 1) << "one card, of the card taken";

  world.StepSeconds(3, 0.05f);
  EXPECT_EQ(safe->GetGameObject().GetTransform().LocalScale().x, 0) << "folded away";
  const engine::Transform* coins = panel.GetGameObject().GetTransform().Find("Card/Money/Value");
  ASSERT_NE(coins, nullptr);
  // The panel's label goes 50 past `ReachedMoney`, while the wallet is expected to stay as it was.
  EXPECT_EQ(coins->GetGameObject().GetComponent<engine::Text>()->GetText(),
            std::to_string(panel.ReachedMoney() + 50))
      << "counted on by 50";
  EXPECT_EQ(Wallet::Money(), before) << "the strongbox's coins are only shown";
}

}  // namespace

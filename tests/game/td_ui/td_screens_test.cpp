// The tower-defence level's screens as the prefab builds them: what a win credits before it
// shows and which row shows which kind, the glow of a full kill, the doubled coins, the retry
// offer with and without an advert and its gold penalty, the count of attackers and the tower's
// percentage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "../ui/interface_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/core/services/rewarded_button.h"
#include "game/progress/monsters_db.h"
#include "game/progress/td_info.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/tower_defence/progress_counter.h"
#include "game/tower_defence/screens/fail_screen.h"
#include "game/tower_defence/screens/remaining_enemy_counter.h"
#include "game/tower_defence/screens/tower_hp_bar.h"
#include "game/tower_defence/screens/win_screen.h"
#include "scenes/td_ui/td_interface_prefab.h"

namespace {

using TD::ProgressCounter;
using TD::GameUI::FailScreen;
using TD::GameUI::WinScreen;

// Checks the screens by their state rather than by pixels: the wallet, the saved values, the label
// texts and which objects are active. Start builds a complete new game, and tests with several
// cases call it again for each one, because money, kill counts and stars would otherwise carry
// over. References fetched before a Start belong to the earlier interface and must be fetched
// anew.
class TDScreensTest : public InterfaceFixture {
 protected:
  TDScreensTest() { Start(); }

  // A fresh game with the level's counter and its interface.
  void Start() {
    // Start runs more than once in some tests, and the headless set-up is needed only the first
    // time.
    if (!input) InstallHeadless();
    prefs.DeleteKey(SaveManager::SAVE_KEY);  // a fresh save, also when a case before saved
    StartGame();
    Core::Services::RewardedAdService::SetProvider(&ads);
    Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 0);
    world.CreateWith<ProgressCounter>("ProgressCounter");
    // Cleared just before the build, so that the error check below sees only what the interface
    // itself reports while it is built and run for its first frame.
    world.Log().Clear();
    ui = &Scenes::BuildTDInterface(world.GetScene(), nullptr);
    world.Step();
    EXPECT_EQ(world.Log().Errors(), std::vector<std::string>{})
        << "every field of the interface set";
  }

  // `killed` of `count` attackers of a kind.
  static void Kills(const char* id, int killed, int count) {
    // The total is entered before the kills, so Kills(id, 2, 4) leaves the kind at 50 %. A count
    // of 0 adds nothing at all.
    for (int i = 0; i < count; ++i) ProgressCounter::AddCounterElement(id);
    for (int i = 0; i < killed; ++i) ProgressCounter::CompleteCounterElement(id);
  }

  template <class T>
  T& Get() {
    // Inactive children are included because the win and fail screens stay switched off until they
    // are shown.
    return *ui->GetComponentInChildren<T>(true);
  }
  engine::GameObject& Object(const std::string& path) {
    engine::Transform* t = ui->GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->GetGameObject();
  }
  std::string TextAt(const std::string& path) {
    return Object(path).GetComponent<engine::Text>()->GetText();
  }

  FakeAdProvider ads;
  engine::GameObject* ui = nullptr;
};

TEST_F(TDScreensTest, AWinCreditsTheCoinsAndTheThreeKillBonusesAndSpendsTheStars) {
  struct Case {
    int coins;
    int swat, ofSwat, tanks, ofTanks, cars, ofCars;
    // The bonuses of the rows, top to bottom: SWAT, tanks, cars.
    int first, second, third;
  };
  // A row pays its percentage in coins and at least 1. In the last case 1 of 2 gives 50, 3 of 3
  // gives 100 and 1 of 10 gives 10, so with the 50 coins the total is 210. The cars' 10 there
  // shows that their 25 is a ceiling and not half of the percentage.
  for (const Case c : std::vector<Case>{
           // The cars pay the third row, at most 25; no tank killed still pays 1: 246 coins.
           {120, 8, 8, 0, 3, 2, 4, 100, 1, 25},
           {0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
           {50, 1, 2, 3, 3, 1, 10, 50, 100, 10}}) {
    const int credited = c.coins + c.first + c.second + c.third;
    SCOPED_TRACE(credited);
    Start();
    SetLevel(4);
    TDInfo::SetStars(3);
    TDInfo::SetShowedStars(3);
    Kills(ProgressCounter::SWAT, c.swat, c.ofSwat);
    Kills(ProgressCounter::TANKS, c.tanks, c.ofTanks);
    Kills(ProgressCounter::CARS, c.cars, c.ofCars);
    // Makes sure the hint is still pending, since otherwise the check after the win would prove
    // nothing.
    ASSERT_TRUE(::Tutorial::FirstTDTutorial());
    WinScreen& screen = Get<WinScreen>();
    // Coin effects of one burst each, which the screen repeats once per coin of its row.
    std::vector<engine::ParticleSystem*> effects;
    // The effects are private fields set by name, so these strings must match the fields of
    // WinScreen. They are collected in row order, which the checks of the cycle counts rely on.
    for (const char* field :
         {"_firstMoneyParticle", "_secondMoneyParticle", "_thirdMoneyParticle"}) {
      auto& effect = world.CreateWith<engine::ParticleSystem>(field);
      effect.Emission().bursts = {engine::ParticleBurst{}};
      engine::SetFields(screen, {{field, effect}});
      effects.push_back(&effect);
    }
    const int before = Wallet::Money();
    // No frame is stepped between this call and the checks, so the coins, the stars and the hint
    // must all be settled inside PlayAnim and not at the end of its animation.
    screen.PlayAnim(c.coins);
    EXPECT_EQ(Wallet::Money() - before, credited);
    EXPECT_EQ(screen.ReachedMoney(), credited);
    EXPECT_EQ(effects[0]->Emission().bursts[0].cycleCount, c.first);
    EXPECT_EQ(effects[1]->Emission().bursts[0].cycleCount, c.second);
    EXPECT_EQ(effects[2]->Emission().bursts[0].cycleCount, c.third);
    EXPECT_EQ(TDInfo::Stars(), 0);
    EXPECT_EQ(TDInfo::ShowedStars(), 0);
    EXPECT_FALSE(::Tutorial::FirstTDTutorial()) << "a win ends the first tower-defence hint";
    // The fallback of 1 differs from the level set above, so a lost key would fail here as well.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, 1), 4) << "no level moves on";
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
  }
}

TEST_F(TDScreensTest, TheTimelineCountsTheTanksInTheSecondRowTheCarsInTheThirdAndTheTotal) {
  Kills(ProgressCounter::SWAT, 8, 8);
  Kills(ProgressCounter::TANKS, 0, 3);
  Kills(ProgressCounter::CARS, 2, 4);
  Get<WinScreen>().PlayAnim(120);
  // 160 frames with no call to any row's own method: the timeline has to trigger every step. The
  // total is 120 + 100 + 1 + 25 = 246.
  world.StepSeconds(8, 0.05f);  // the screen's own timeline
  EXPECT_EQ(TextAt("WinScreen/Card/Swat/Count"), "8");
  EXPECT_EQ(TextAt("WinScreen/Card/Swat/Percent"), "100%");
  EXPECT_EQ(TextAt("WinScreen/Card/Tanks/Count"), "0");
  // The label shows the true percentage, although the row still pays its least bonus of 1 coin. In
  // the same way the cars show 50% while they pay 25.
  EXPECT_EQ(TextAt("WinScreen/Card/Tanks/Percent"), "0%");
  EXPECT_EQ(TextAt("WinScreen/Card/Cars/Count"), "2");
  EXPECT_EQ(TextAt("WinScreen/Card/Cars/Percent"), "50%");
  EXPECT_EQ(TextAt("WinScreen/Card/Money/Value"), "246");
  EXPECT_TRUE(Object("WinScreen/Card/Swat/Glow").ActiveSelf());
  EXPECT_FALSE(Object("WinScreen/Card/Cars/Glow").ActiveSelf());
  EXPECT_EQ(MonstersDB::Current().monsters().front().CardCount(), 1) << "one card of the monster";
}

TEST_F(TDScreensTest, ARowGlowsOnlyAtExactlyAHundredPercent) {
  for (const int killed : {100, 99}) {
    SCOPED_TRACE(killed);
    Start();
    for (const char* id : {ProgressCounter::SWAT, ProgressCounter::TANKS, ProgressCounter::CARS})
      Kills(id, killed, 100);
    WinScreen& screen = Get<WinScreen>();
    screen.PlayAnim(0);
    // Called directly without stepping the timeline, so only the condition inside each method is
    // tested. The cars' row glows too at 100 %, even though its bonus stops at 25: the glow goes
    // by the percentage and not by the coins.
    screen.EnableFirstGlow();
    screen.EnableSecondGlow();
    screen.EnableThirdGlow();
    for (const char* row : {"Swat", "Tanks", "Cars"})
      EXPECT_EQ(Object(std::string("WinScreen/Card/") + row + "/Glow").ActiveSelf(), killed == 100)
          << row;
  }
}

TEST_F(TDScreensTest, TheAdvertDoublesTheCoinsAndWithoutOneTheScreenGoesStraightToItsEnd) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    Start();
    ads.ready = ready;
    Get<WinScreen>().PlayAnim(30);  // 30 + 1 + 1 + 1
    world.StepSeconds(6, 0.05f);    // the timeline makes the offer at its end
    auto& button = Get<UI::RewardedButton>();
    EXPECT_EQ(button.GetGameObject().ActiveSelf(), ready);
    // A scale of 1 means the button has reached its full size.
    EXPECT_EQ(Object("WinScreen/Card/NextButton").GetTransform().LocalScale().x, 1)
        << "continue shows either way";
    EXPECT_EQ(TextAt("WinScreen/Card/Money/Value"), "33");
    // Pressed in both cases on purpose: without an advert it must pay nothing, so the wallet stays
    // at 33. With one the whole credited sum is paid again, bonuses included, which makes 66.
    button.PlayRewarded();
    ads.Close(true);
    EXPECT_EQ(Wallet::Money(), ready ? 66 : 33);
    // Gives the total on show time to count up to the doubled sum, which the wallet already holds.
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(TextAt("WinScreen/Card/Money/Value"), ready ? "66" : "33");
  }
}

TEST_F(TDScreensTest, RefusingTheRetryCostsAThousandOnceAndRunsOnlyTheRefusal) {
  struct Case {
    int gold, left;
  };
  // 600 is less than the penalty, so it covers the floor at 0. With 3500 a second charge would
  // show, because it would leave 1500 instead of 2500.
  for (const Case c : std::vector<Case>{{3500, 2500}, {600, 0}}) {
    SCOPED_TRACE(c.gold);
    Start();
    Wallet::AddMoney(c.gold);
    int failed = 0, succeeded = 0;
    FailScreen& screen = Get<FailScreen>();
    // As the level does on a refusal: another 5000, never below 0.
    screen.Show([&] { ++succeeded; },
                [&] {
                  ++failed;
                  Wallet::RemoveMoney(5000);
                });
    // The panel is given time to slide in before it is closed.
    world.StepSeconds(1, 0.05f);
    screen.Close();
    // The second call comes while the panel is still leaving. It must neither charge again nor
    // make the refusal run twice.
    screen.Close();
    EXPECT_EQ(Wallet::Money(), c.left) << "1000 at once, once";
    // The penalty is taken inside Close, but the callback waits until the panel has gone. The
    // level's own deduction therefore comes after the 1000, and takes the 2500 left in the first
    // case down to 0.
    EXPECT_EQ(failed, 0) << "not before the panel is away";
    world.StepSeconds(1, 0.05f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(Wallet::Money(), 0);
  }
}

TEST_F(TDScreensTest, WithAnAdvertTheRetryIsOfferedAndNoThanksComesLaterWithoutOneThePlainPanel) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    Start();
    ads.ready = ready;
    // The level's own interface fades out while the fail screen is up and must come back only
    // after a successful retry.
    auto& gameUI = *Object("GameScreen").GetComponent<engine::CanvasGroup>();
    int succeeded = 0;
    FailScreen& screen = Get<FailScreen>();
    screen.Show([&] { ++succeeded; }, [] {});
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(gameUI.Alpha(), 0);
    EXPECT_EQ(Object("FailScreen/Panel/Advert").ActiveSelf(), ready);
    EXPECT_EQ(Object("FailScreen/Panel/Plain").ActiveSelf(), !ready);
    // Checked after one second and again after two, so the button's delay has to end between those
    // moments. In the plain panel it stays off throughout.
    EXPECT_FALSE(Object("FailScreen/Panel/Advert/NoThanks").ActiveSelf()) << "held back";
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(Object("FailScreen/Panel/Advert/NoThanks").ActiveSelf(), ready);
    // The steps below play an advert, which the second case does not have.
    if (!ready) continue;

    screen.PlayRewarded();
    ads.Close(true);
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(gameUI.Alpha(), 1) << "the level's interface is back";
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
  }
}

TEST_F(TDScreensTest, ANewCountTakesOverFromTheNumberOnShow) {
  auto& counter = Get<TD::GameUI::RemainingEnemyCounter>();
  const std::string label = "GameScreen/Enemies/Count";
  counter.SetCount(20);
  world.StepSeconds(0.2f, 0.05f);
  const int shown = counter.ShowedCount();
  // The count must have been caught midway. If it had not begun or had already reached 20, the
  // rest would say nothing about where the next count starts.
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 20);
  EXPECT_EQ(TextAt(label), std::to_string(shown));
  counter.SetCount(4);
  // `highest` starts at 0 so that the first reading replaces it. Had the label stood at 11, a
  // restart from 20 would push it above 11 and a restart from 0 would bring `lowest` under 4.
  int lowest = shown, highest = 0;
  for (int i = 0; i < 12; ++i) {
    world.Step(1, 0.05f);
    const int now = std::stoi(TextAt(label));
    lowest = std::min(lowest, now);
    highest = std::max(highest, now);
  }
  EXPECT_LE(highest, shown) << "on down from the number on show, not from 20 nor from 0";
  EXPECT_EQ(lowest, 4);
  EXPECT_EQ(TextAt(label), "4");
}

TEST_F(TDScreensTest, TheTowerShowsItsHitPointsRoundedUp) {
  struct Case {
    float hp;
    const char* text;
  };
  auto& bar = Get<TD::GameUI::TowerHpBar>();
  world.Step();  // alive
  auto& fill = *Object("GameScreen/TowerHp/Bar/Hp").GetComponent<engine::Image>();
  // Rounding up keeps a tower with 0.4 hit points from reading 0%, which is left for exactly 0.
  // The fill is not rounded: 72.3 shows as 73% but fills 0.723 of the bar. The case of 100 comes
  // last because the check under fire starts from it.
  for (const Case c : std::vector<Case>{{72.3f, "73%"}, {0.4f, "1%"}, {0, "0%"}, {100, "100%"}}) {
    bar.Set(c.hp);
    world.StepSeconds(0.15f, 0.05f);
    EXPECT_EQ(TextAt("GameScreen/TowerHp/Bar/Percent"), c.text) << c.hp;
    EXPECT_NEAR(fill.FillAmount(), c.hp / 100, 1e-4f) << c.hp;
  }
  // Under fire the label counts on from what it shows and never stands half typed.
  for (int frame = 0; frame < 3; ++frame) {
    // Set again in every frame, as under steady fire. Each call has to carry on from the number on
    // show, so the readings stay between 60 and the 100 left by the last case.
    bar.Set(60);
    world.Step(1, 0.05f);
    const std::string shown = TextAt("GameScreen/TowerHp/Bar/Percent");
    // Calling back() on an empty string is undefined, so the test stops here if the label has no
    // text.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), '%') << shown;
    const int percent = std::stoi(shown);
    EXPECT_GE(percent, 60) << shown;
    EXPECT_LE(percent, 100) << shown;
  }
  world.StepSeconds(0.15f, 0.05f);
  EXPECT_EQ(TextAt("GameScreen/TowerHp/Bar/Percent"), "60%");
}

}  // namespace

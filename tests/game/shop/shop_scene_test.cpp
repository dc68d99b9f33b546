// The shop corner, its card offers and the free bonus chest on the real laboratory scene, driven
// by taps at screen points; the clock is set, so that waits are exact.

#include <gtest/gtest.h>

#include "../laboratory/lab_scene_fixture.h"
#include "../services/fake_ad_provider.h"
#include "engine/device/clock.h"
#include "game/laboratory/shop/bonus_chest.h"
#include "game/laboratory/shop/bonus_chest_button.h"
#include "game/laboratory/shop/card_offer.h"
#include "game/laboratory/shop/ingradients_buttons.h"
#include "game/laboratory/shop/shop_ingradient.h"
#include "game/laboratory/shop/time_bonus_complect.h"
#include "game/ui/card_reward.h"
#include "scenes/laboratory/lab_world.h"

namespace {

using namespace std::chrono_literals;
using Labaratory::BonusChest::BonusChest;
using Labaratory::BonusChest::BonusChestButton;
using Labaratory::BonusChest::BonusChestRewarded;
using Labaratory::BonusChest::RewardedType;
using Labaratory::Shop::OpenIngradientsButton;
using Labaratory::Shop::ShopIngradient;
using Labaratory::Shop::TimeBonusComplect;

// A card reveal that keeps the cards it was asked to show until the test hands them out.
class FakeCardReward : public UI::CardReward {
 public:
  // Stores the work instead of doing it. The monster is held by reference and must live until
  // Give; the count is copied and the callback moved in. A second Show before Give replaces the
  // first.
  void Show(const MonsterInfo& info, int count, std::function<void()> onGivedCard) override {
    ++shows;
    pending = [&info, count, done = std::move(onGivedCard)] {
      for (int i = 0; i < count; ++i) info.AddCard();
      if (done) done();
    };
  }
  // The stored work is moved out and cleared before it runs, so a callback may call Show again
  // without its new request being wiped. A second Give with nothing pending does nothing.
  void Give() {
    auto give = std::move(pending);
    pending = nullptr;
    if (give) give();
  }
  int shows = 0;
  std::function<void()> pending;
};

// Sums over all monsters, so a card drawn at random is counted whichever monster it belongs to.
int CardsHeld() {
  int cards = 0;
  for (const MonsterInfo& info : MonstersDB::Current().monsters()) cards += info.CardCount();
  return cards;
}

// Begins a test with a fixed clock, finished tutorials and the first monster opened. The
// laboratory is not opened here: a test first writes the money and saved moments it needs, then
// calls OpenLab, because the scene picks them up as it loads.
class ShopSceneTest : public LabSceneTest {
 protected:
  // Under these keys the save holds, as UTC text, the moment at which the chest or the bonus is
  // next ready.
  static constexpr const char* CHEST_KEY = "TimeForUnlockChest";
  static constexpr const char* BONUS_KEY = "TimeForUnlockTimeBonusComplect";

  void SetUp() override {
    clock()->Set(kNow);
    CompleteTutorials();
    MonstersDB::Current().monsters()[0].SetIsOpened(true);
  }

  engine::Clock* clock() { return world.GetWorld().Get<engine::Clock>(); }

  // The argument true includes inactive objects, which is needed for a bonus that is still hidden.
  template <class T>
  T* Get() {
    return world.GetWorld().FindObjectOfType<T>(true);
  }

  // Flasks without an ingredient are passed over. An unknown id gives null, which TapObject
  // reports as a failure.
  ShopIngradient* Flask(const std::string& id) {
    for (ShopIngradient* flask : world.GetWorld().FindObjectsOfType<ShopIngradient>(true))
      if (flask->Ingradient() && flask->Ingradient()->ID() == id) return flask;
    return nullptr;
  }

  // Taps where the main camera shows the object's collider.
  void TapObject(engine::Component* on) {
    // A fatal assertion leaves this helper only; the calling test goes on after it.
    ASSERT_NE(on, nullptr);
    input->Tap(ScreenPoint(on->GetComponent<engine::BoxCollider>()->GetBounds().center));
    world.Step(1);
  }

  // A hidden tip gives a marker text and not an empty string, so it cannot be taken for a visible
  // tip with no words.
  std::string TipText() {
    engine::GameObject* tip = world.GetWorld().Find("IngradientsTip");
    if (!tip) return "<hidden>";
    std::string text;
    for (engine::Text* t : tip->GetComponentsInChildren<engine::Text>()) text += t->GetText();
    return text;
  }

  UI::CardReward* Reveal() { return world.GetWorld().FindObjectOfType<UI::CardReward>(true); }

  bool ShopMarker() {
    return world.GetWorld()
        .Find("ShopMarker")
        ->GetComponent<engine::Animator>()
        ->GetBool("IsAvailable");
  }

  // Taps the middle of what shows of a sliding button.
  void TapShown(const std::string& name) {
    // The horizontal range is cut to the 540-pixel screen before its middle is taken. A button
    // from -150 to 50 shows from 0 to 50 and is tapped at 25, while its own middle, -50, is off
    // the screen.
    ScreenRect r = OnScreen(*world.GetWorld().Find(name)->GetComponent<engine::RectTransform>());
    input->Tap(
        {(std::max(r.min.x, 0.0f) + std::min(r.max.x, 540.0f)) / 2, (r.min.y + r.max.y) / 2});
    world.Step(1);
  }

  // The wait is long enough for the camera to finish its swing; after 0.72 s it is still turning.
  void OpenShop() {
    TapButton("ShopButton");
    world.StepSeconds(1.2f);
  }

  std::string Timer(engine::GameObject* root, const char* name = "Text") {
    engine::Transform* t = root->GetTransform().Find(name);
    return t ? t->GetGameObject().GetComponent<engine::Text>()->GetText() : "<none>";
  }

  std::string ChestTimer() {
    return Timer(world.GetWorld().Find("BonusChestButton"), "TimerPanel/Timer");
  }
  std::string BonusTimer() {
    return Timer(&Get<TimeBonusComplect>()->GetGameObject(), "Face/Timer/Text");
  }

  // The sign of the quaternion product is dropped because q and -q are the same rotation. The
  // product is the cosine of half the angle between them, so the limit 0.99999 allows about half a
  // degree.
  bool AtPose(const engine::Vector3& position, const engine::Vector3& euler) {
    const engine::Transform& t = engine::Camera::Main()->GetTransform();
    return glm::length(t.LocalPosition() - position) < 1e-3f &&
           std::abs(glm::dot(t.LocalRotation(), engine::math::Euler(euler))) > 0.99999f;
  }

  // The moment that stored times are built from: one second earlier means ready, 15 minutes later
  // means a full wait.
  const engine::Clock::TimePoint kNow = engine::ParseUtc("2026-12-24T12:00:00Z").value();
};

TEST_F(ShopSceneTest, BuyingAFlaskWritesItsKeyAtOnceLaysTheBeltAnewAndMeltsTheGlass) {
  // The wallet starts at 3999. The crystal takes 1500 and leaves 2499, one less than the eye's
  // 2500.
  Wallet::AddMoney(1500 + 2499);  // the crystal's price, and a gold short of the eye's
  OpenLab();
  EXPECT_TRUE(ShopMarker()) << "the featured crystal is affordable";
  OpenShop();
  ASSERT_TRUE(AtPose(OpenIngradientsButton::SHOP_CAMERA_POSITION,
                     OpenIngradientsButton::SHOP_CAMERA_ROTATION));
  ASSERT_EQ(conveyor->Opened().size(), 3u);  // fangs, fire, stone

  TapObject(Flask("crystal"));
  EXPECT_EQ(Wallet::Money(), 2499);
  EXPECT_TRUE(SaveManager::GetBool("crystal_isUnlocked", false)) << "at once, before the glass";
  EXPECT_EQ(conveyor->Opened().size(), 4u) << "the belt takes the crystal";
  engine::GameObject& glass = Flask("crystal")->GetTransform().Find("Glass")->GetGameObject();
  EXPECT_TRUE(glass.ActiveSelf());
  // Buying takes effect at the tap, but the glass is switched off only after its melting
  // animation, which fits in 0.8 s.
  world.StepSeconds(0.8f);
  EXPECT_FALSE(glass.ActiveSelf());
  EXPECT_EQ(glass.GetComponent<engine::MeshRenderer>()->GetMaterials()[0]->GetFloat("_DepthFactor"),
            0.0f);
  // A material shared between the flasks would have turned to 0 here as well. The 1 shows that the
  // bought flask changed its own.
  EXPECT_EQ(Flask("eye")
                ->GetTransform()
                .Find("Glass")
                ->GetGameObject()
                .GetComponent<engine::MeshRenderer>()
                ->GetMaterials()[0]
                ->GetFloat("_DepthFactor"),
            1.0f)
      << "each flask melts its own glass";

  TapObject(Flask("crystal"));  // bought: nothing more to pay
  TapObject(Flask("eye"));
  EXPECT_EQ(Wallet::Money(), 2499) << "one gold short: refused";
  EXPECT_FALSE(SaveManager::GetBool("eye_isUnlocked", false));

  // The others tell how they come.
  TapObject(Flask("bat"));
  world.StepSeconds(3.0f);
  // Looks for the level number alone, so the wording of the hint is free to change.
  EXPECT_NE(TipText().find("8"), std::string::npos) << TipText();
  TapObject(Flask("mushroom"));
  world.StepSeconds(4.0f);
  EXPECT_NE(TipText().find("Daily"), std::string::npos) << TipText();

  input->KeyDown(engine::KeyCode::Escape);  // the device's back button closes the shop
  world.Step(1);
  input->KeyUp(engine::KeyCode::Escape);
  world.StepSeconds(1.0f);
  EXPECT_TRUE(
      AtPose(Scenes::Lab::LabWorld::CAMERA_POSITION, Scenes::Lab::LabWorld::CAMERA_ROTATION));
  EXPECT_EQ(TipText(), "<hidden>") << "the hint goes with the shop";
  EXPECT_FALSE(ShopMarker()) << "the crystal is the player's";
}

TEST_F(ShopSceneTest, TheCameraSwingsToTheShopAndBackAndACloseMidSwingStillEndsAtTheMixer) {
  OpenLab();
  // Taken before the shop opens, to compare with the place the button returns to.
  const float dailyX = world.GetWorld()
                           .Find("DailyRewardButton")
                           ->GetComponent<engine::RectTransform>()
                           ->AnchoredPosition()
                           .x;
  TapButton("ShopButton");
  EXPECT_TRUE(mixer->IsUIHidden());
  world.StepSeconds(0.72f);  // the back button coming in, the camera still turning
  ASSERT_FALSE(AtPose(OpenIngradientsButton::SHOP_CAMERA_POSITION,
                      OpenIngradientsButton::SHOP_CAMERA_ROTATION));
  // The button is still sliding in, so the tap goes to the part already on the screen.
  TapShown("CloseShopButton");
  world.StepSeconds(1.0f);
  EXPECT_TRUE(
      AtPose(Scenes::Lab::LabWorld::CAMERA_POSITION, Scenes::Lab::LabWorld::CAMERA_ROTATION));
  EXPECT_FALSE(mixer->IsUIHidden());
  EXPECT_TRUE(Get<OpenIngradientsButton>()->IsShowed());
  EXPECT_FLOAT_EQ(world.GetWorld()
                      .Find("DailyRewardButton")
                      ->GetComponent<engine::RectTransform>()
                      ->AnchoredPosition()
                      .x,
                  dailyX)
      << "the daily button goes back where it was (away below level 4)";

  // Back to the shop while the camera still swings to the mixer: it ends in the shop, the
  // mixer's controls away.
  OpenShop();
  // Closes the shop and reopens it 0.3 s later, before the return swing is over. The shop button
  // is then only partly back, hence TapShown.
  TapButton("CloseShopButton");
  world.StepSeconds(0.3f);
  TapShown("ShopButton");
  world.StepSeconds(1.2f);
  EXPECT_TRUE(AtPose(OpenIngradientsButton::SHOP_CAMERA_POSITION,
                     OpenIngradientsButton::SHOP_CAMERA_ROTATION));
  EXPECT_TRUE(mixer->IsUIHidden());

  // The settings over the shop give the controls back only when the shop closes too.
  TapButton("SettingsButton");
  world.StepSeconds(0.6f);
  TapButton("CloseButton");
  world.StepSeconds(0.6f);
  EXPECT_TRUE(mixer->IsUIHidden());
  TapButton("CloseShopButton");
  world.StepSeconds(1.0f);
  EXPECT_FALSE(mixer->IsUIHidden());
}

TEST_F(ShopSceneTest, RightAfterTheUpgradeTutorialTheBonusReads2959AndTheChest1459) {
  // SetUp completed the tutorials; this one is taken back before the scene loads, so the bonus and
  // the chest start hidden.
  SaveManager::SetBool(SaveKeys::COMPLETED_UPGRADE_TUTORIAL.name, false);
  OpenLab();
  EXPECT_FALSE(Get<TimeBonusComplect>()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Get<BonusChestButton>()->GetGameObject().ActiveSelf());
  Tutorial::CompleteUpgradeTutorial();
  // The waits begin at kNow with 30 and 15 minutes. After 16 ms the remainders are 29:59.984 and
  // 14:59.984, and the display drops the fraction.
  clock()->Set(kNow + 16ms);
  world.Step(1);
  EXPECT_EQ(BonusTimer(), "29:59");
  EXPECT_EQ(ChestTimer(), "14:59");
}

TEST_F(ShopSceneTest, TappingTheReadyBonusTwicePaysOnceAndTheNextWaitIsStoredAtOnce) {
  // Written before the scene loads and one second in the past, so the bonus is ready from the
  // start.
  SaveManager::SetString(BONUS_KEY, engine::FormatUtc(kNow - 1s));
  OpenLab();
  // The fake takes the place of the scene's reveal. Cards then arrive when Give is called, so the
  // blocked state in between can be checked.
  auto& reveal = scenes->ActiveScene()->CreateObject("Reveal").AddComponent<FakeCardReward>();
  auto* bonus = Get<TimeBonusComplect>();
  engine::SetFields(*bonus, {{"_rewardedAnim", static_cast<UI::CardReward&>(reveal)}});
  world.Step(1);
  EXPECT_EQ(BonusTimer(), "READY");
  OpenShop();
  const int cards = CardsHeld();

  TapObject(bonus);
  // The second tap meets a bonus already taken. The gold of one payment and the single reveal
  // below show that it had no effect.
  TapObject(bonus);
  EXPECT_EQ(Wallet::Money(), TimeBonusComplect::GOLD);
  // The new wait counts from the tap, not from the stored moment a second earlier. It is 15
  // minutes, while the first wait after the tutorial is 30.
  EXPECT_EQ(SaveManager::GetString(BONUS_KEY, ""), engine::FormatUtc(kNow + 15min));
  world.StepSeconds(0.3f);
  EXPECT_EQ(reveal.shows, 1);
  EXPECT_TRUE(bonus->IsBlocked());
  reveal.Give();
  EXPECT_FALSE(bonus->IsBlocked());
  EXPECT_EQ(CardsHeld(), cards + 1);
  // Stepping the world does not move the clock, so the full wait still shows although 0.3 s were
  // simulated.
  EXPECT_EQ(BonusTimer(), "15:00");
  TapObject(bonus);
  EXPECT_EQ(Wallet::Money(), TimeBonusComplect::GOLD) << "not ready: nothing";
}

TEST_F(ShopSceneTest, CardForGoldIsRefusedAt999AndCanBeTakenOnceGoldIsEarned) {
  OpenLab();
  Wallet::AddMoney(999);
  OpenShop();
  auto* offer = Get<Labaratory::Shop::CoinsRewardedCard>();
  const int cards = CardsHeld();
  TapObject(offer);
  EXPECT_EQ(Wallet::Money(), 999);
  EXPECT_FALSE(offer->IsBlocked());
  // This brings the gold to 1000, the price, so the next tap leaves 0.
  Wallet::AddMoney(1);
  TapObject(offer);
  EXPECT_EQ(Wallet::Money(), 0);
  EXPECT_TRUE(offer->IsBlocked()) << "while the laboratory's card reveal shows the card";
  EXPECT_TRUE(Reveal()->IsShowing());
  // Waits on the condition and not for a fixed time, since the scene's own reveal decides when the
  // card is handed over.
  ASSERT_TRUE(StepUntil([&] { return CardsHeld() == cards + 1; }, 5.0f));
  EXPECT_FALSE(offer->IsBlocked());
  TapObject(offer);
  EXPECT_EQ(Wallet::Money(), 0) << "refused again";
}

// An advert closed early gives nothing and the offer stays; a watched one gives a card of the
// monster on offer.
TEST_F(ShopSceneTest, TheSpecialCardPaysOnlyForAWatchedAdvert) {
  // The first monster is opened in SetUp, so four are open when the scene loads.
  for (std::size_t i = 1; i < 4; ++i) MonstersDB::Current().monsters()[i].SetIsOpened(true);
  OpenLab();
  FakeAdProvider adverts;
  Core::Services::RewardedAdService::SetProvider(&adverts);
  OpenShop();
  auto* special = Get<Labaratory::Shop::FreeRewardedSpecialCard>();
  // Kept for the whole test, so the cards are counted on the monster that was offered at the tap,
  // whatever the offer shows after paying.
  const MonsterInfo* onOffer = special->Info();
  ASSERT_NE(onOffer, nullptr);
  const int cards = onOffer->CardCount();

  adverts.ready = true;
  TapObject(special);
  ASSERT_EQ(adverts.shows, 1);
  adverts.Close(false);
  EXPECT_EQ(onOffer->CardCount(), cards);
  EXPECT_EQ(special->Info(), onOffer) << "the offer stays";

  // The fake clears its ready flag at each show, so it has to be set again for the second advert.
  adverts.ready = true;
  TapObject(special);
  adverts.Close(true);
  ASSERT_TRUE(StepUntil([&] { return onOffer->CardCount() == cards + 1; }, 5.0f));
  EXPECT_FALSE(special->IsBlocked());
  // The fake is a local of this test, so the service must drop its address before the test body
  // ends.
  Core::Services::RewardedAdService::RemoveProvider(&adverts);
}

TEST_F(ShopSceneTest, TheReadyChestPresentsItsThreePrizesThenClosesAndWaits15Minutes) {
  SaveManager::SetString(CHEST_KEY, engine::FormatUtc(kNow - 1s));
  OpenLab();
  world.Step(1);
  EXPECT_EQ(ChestTimer(), "");
  EXPECT_TRUE(
      world.GetWorld().Find("BonusChestButton")->GetComponent<engine::Animator>()->IsEnabled())
      << "it pulses while ready";
  auto* chest = Get<BonusChest>();
  auto* prize = Get<BonusChestRewarded>();
  const int cards = CardsHeld();

  TapButton("BonusChestButton");
  EXPECT_TRUE(chest->IsShowing());
  EXPECT_TRUE(mixer->IsUIHidden());
  // The next moment is stored as the chest opens, before any prize is shown.
  EXPECT_EQ(SaveManager::GetString(CHEST_KEY, ""), engine::FormatUtc(kNow + 15min));
  std::vector<RewardedType> shown;
  bool wasShowing = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Adds a prize when it turns from hidden to shown, not on each step it stays visible.
        // Hidden, shown, shown, hidden, shown gives two entries. The wait ends when the chest has
        // closed.
        const bool showing = prize->GetGameObject().ActiveSelf();
        if (showing && !wasShowing) shown.push_back(prize->Type());
        wasShowing = showing;
        return !chest->IsShowing();
      },
      20.0f));
  // The third prize is drawn at random, so its type is left unchecked here and covered by the sums
  // below.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], RewardedType::Money);
  EXPECT_EQ(shown[1], RewardedType::Card);
  const int gold = Wallet::Money();
  const int given = CardsHeld() - cards;
  // Gold 500..999 and 1..2 cards, and the drawn prize one of the two.
  EXPECT_TRUE((gold >= 500 && gold <= 999 && given >= 2 && given <= 4) ||
              (gold >= 1000 && gold <= 1998 && given >= 1 && given <= 2))
      << gold << " gold, " << given << " cards";
  EXPECT_FALSE(mixer->IsUIHidden());
  EXPECT_EQ(ChestTimer(), "15:00");

  TapButton("BonusChestButton");
  EXPECT_FALSE(chest->IsShowing()) << "not ready again";

  // The wait goes on while the game is closed: a later visit reads it from the save.
  clock()->Set(kNow + 5min);
  // Loads the scene anew, so the timer has to come from the save: 15 minutes less the 5 that
  // passed leave 10:00.
  ASSERT_NE(scenes->LoadNow(Scenes::LABARATORY_SCENE), nullptr);
  world.Step(2);
  EXPECT_EQ(ChestTimer(), "10:00");
}

// A tap while a prize shows speeds its animation up until the skip window ends; the win panel's
// lists come in any length.
TEST_F(ShopSceneTest, ATapSpeedsAPrizeUpAndAChestOfOnePrizeClosesAfterIt) {
  OpenLab();
  auto* chest = Get<BonusChest>();
  auto* prize = Get<BonusChestRewarded>();
  int closed = 0;
  // Opens the chest directly with matching lists of prizes and amounts, so neither the button nor
  // its timer takes part.
  chest->Show({UI::ChestPrize::Money}, {640}, [&] { ++closed; });
  world.StepSeconds(0.8f);  // the chest has opened, the prize is on show
  ASSERT_TRUE(prize->GetGameObject().ActiveSelf());
  engine::Animator* animator = prize->GetComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
  // The middle of the 540 x 960 screen; the tap need not hit a particular control.
  input->Tap({270, 480});
  world.Step(1);
  EXPECT_FLOAT_EQ(animator->Speed(), BonusChestRewarded::SKIP_SPEED);
  ASSERT_TRUE(StepUntil([&] { return closed > 0; }, 5.0f));
  // The speed is back to normal once the chest closes, so a later prize does not start fast.
  EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Wallet::Money(), 640);

  // Long frames (a slow phone) pass no step of the chest over.
  chest->Show({UI::ChestPrize::Money}, {100}, [&] { ++closed; });
  // Forty frames of 0.1 s. The close callback still runs once, making 2, and 640 + 100 gives 740.
  world.StepSeconds(4.0f, 0.1f);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(Wallet::Money(), 740);
}

TEST_F(ShopSceneTest, ARandomPrizeIsGoldFrom500To999OrOneOrTwoCards) {
  OpenLab();
  auto* prize = Get<BonusChestRewarded>();
  bool money = false, card = false;
  // If gold and cards were equally likely, 60 draws would miss one of them with a chance of 2 to
  // the power -59, so the check after the loop is not left to luck.
  for (int i = 0; i < 60; ++i) {
    // Type and Count give what was drawn, not what was passed: a request for Random with 1 can
    // come out as gold of 500 or more.
    prize->Show(RewardedType::Random, 1, nullptr);
    if (prize->Type() == RewardedType::Money) {
      money = true;
      // The same prize object serves every draw, so a gold prize must hide the icon even if a card
      // came before it.
      EXPECT_FALSE(prize->GetTransform().Find("Card/UpgradeIcon")->GetGameObject().ActiveSelf());
      EXPECT_GE(prize->Count(), 500);
      EXPECT_LE(prize->Count(), 999);
    } else {
      card = true;
      EXPECT_GE(prize->Count(), 1);
      EXPECT_LE(prize->Count(), 2);
      EXPECT_NE(prize->Monster(), nullptr);
    }
  }
  EXPECT_TRUE(money && card);
}

// The clock moved while the game was closed, or the stored moment is broken: nothing crashes,
// the timer shows at most a full wait, and a ready chest pays once.
TEST_F(ShopSceneTest, AMovedClockOrABrokenMomentShowsASaneTimerAndPaysOnce) {
  struct Case {
    std::string stored;
    const char* timer;
  } cases[] = {
      {engine::FormatUtc(kNow + 24h * 365), "15:00"},  // the clock was put back a year
      {engine::FormatUtc(kNow - 24h * 365), ""},       // the clock went on a year: ready
      {"31/12/2026 25:61", "15:00"},                   // unreadable: a wait starts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SaveManager::SetString(CHEST_KEY, c.stored);
    ASSERT_NE(scenes->LoadNow(Scenes::LABARATORY_SCENE), nullptr);
    world.Step(2);
    EXPECT_EQ(ChestTimer(), c.timer);
    // Read again for each case, because the wallet carries over from the one before.
    const int gold = Wallet::Money();
    TapButton("BonusChestButton");
    TapButton("BonusChestButton");
    // Long enough for an opened chest to show its prizes and close before the next case reloads
    // the scene.
    world.StepSeconds(12.0f);
    const bool paid = Wallet::Money() > gold;
    // A chest opened by its button starts with gold, so a payment shows in the wallet. It is
    // expected exactly where the timer was empty, which means ready.
    EXPECT_EQ(paid, std::string(c.timer).empty());
    EXPECT_EQ(ChestTimer(), "15:00");
    // In the two cases that pay nothing this shows that the corrected moment was written to the
    // save and not just displayed.
    EXPECT_EQ(SaveManager::GetString(CHEST_KEY, ""), engine::FormatUtc(kNow + 15min));
  }
}

}  // namespace

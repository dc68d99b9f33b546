// The laboratory's collection through taps on the real scene: the upgrade tutorial's free upgrade
// that frees a visit which began with it pending, upgrades bought with gold or an advert, the top
// level, and the advert's missing cards handed over through the card reveal.

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/image.h"
#include "game/core/services/demo_rewarded_ad_provider.h"
#include "game/laboratory/collection/collection_panel.h"
#include "game/laboratory/collection/info_panel.h"
#include "game/laboratory/collection/progress_bar.h"
#include "game/laboratory/collection/upgrade_card_animation.h"
#include "game/ui/rewarded_card_animation.h"
#include "lab_scene_fixture.h"
#include "scenes/laboratory/collection_panel.h"

namespace {

using Labaratory::Collection::CollectionPanel;
using Labaratory::Collection::InfoPanel;

constexpr const char* COLLECTION = "CollectionCanvas/CollectionPanel";
constexpr const char* INFO = "CollectionCanvas/InfoPanel/Panel";
constexpr const char* OVERLAY = "CollectionCanvas/UpgradeCardAnimation";
// Long enough for a panel to finish sliding in or out; the tests wait this long before they ask
// whether it is open.
constexpr float SLIDE_TIME = 0.6f;

// Saves the progress a test needs and then opens the laboratory on it, so the scene is built from
// that state. Everything after that goes through taps and keys, and results are read from the
// texts and active flags of objects found by path.
class CollectionSceneTest : public LabSceneTest {
 protected:
  const MonsterInfo& Dragon() { return MonstersDB::Current().monsters()[0]; }

  // A visit after every tutorial with the Dragon made at `level` holding `cards`.
  void OpenWithDragon(int level, int cards, int gold, bool advert) {
    // The saved progress and the gold are written before OpenLab below, so that the scene starts
    // with them.
    CompleteTutorials();
    SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For("Dragon"), true);
    SaveManager::SetInt(SaveKeys::MONSTER_LEVEL.For("Dragon"), level);
    SaveManager::SetInt(SaveKeys::MONSTER_CARDS.For("Dragon"), cards);
    Wallet::AddMoney(gold);
    if (advert) {
      // Waiting here makes the advert ready before the info panel first chooses its offers.
      // ASSERT_TRUE returns from this helper only, so the calling test still runs on after a
      // failure.
      ASSERT_TRUE(
          StepUntil([] { return Core::Services::RewardedAdService::IsRewardedReady(); }, 3.0f));
    }
    OpenLab();
    OpenCollection();
    TapButton(std::string(COLLECTION) + "/Cards/Card_Dragon");
    world.StepSeconds(SLIDE_TIME);
    ASSERT_TRUE(Info().IsOpen());
  }

  void OpenCollection() {
    TapButton("LabaratoryCanvas/CollectionButton");
    world.StepSeconds(SLIDE_TIME);
    ASSERT_TRUE(Panel().IsOpen());
  }

  // Both accessors dereference the search result, so the laboratory must be open. They search on
  // each call, which keeps no reference to a panel of an earlier visit.
  CollectionPanel& Panel() { return *world.GetWorld().FindObjectOfType<CollectionPanel>(true); }
  InfoPanel& Info() { return *world.GetWorld().FindObjectOfType<InfoPanel>(true); }

  std::string TextOf(const std::string& path) {
    engine::GameObject* object = world.GetWorld().Find(path);
    // The marker tells a missing object from an empty text, which matters where a test expects an
    // empty gain.
    return object ? object->GetComponent<engine::Text>()->GetText() : "<none>";
  }
  // An object counts as shown only when its parents are active too; one that is not found counts
  // as not shown.
  bool Shows(const std::string& path) {
    engine::GameObject* object = world.GetWorld().Find(path);
    return object && object->ActiveInHierarchy();
  }
  std::string Offer(const std::string& part) { return std::string(INFO) + "/Offer/" + part; }

  // Which of the four offers the panel shows, as "buy disabled rewarded cards" flags.
  std::string Offers() {
    // One digit for each button in the order of the list, so "0110" means the disabled button
    // together with the upgrade for an advert, and "0000" means no offer at all.
    std::string shown;
    for (const char* part :
         {"UpgradeButton", "DisabledButton", "RewardedUpgradeButton", "RewardedCardButton"})
      shown += Shows(Offer(part)) ? "1" : "0";
    return shown;
  }

  // Taps through the upgrade overlay once it has played.
  void FinishOverlay() {
    ASSERT_TRUE(Shows(OVERLAY));
    world.StepSeconds(2.0f);
    TapButton(OVERLAY);
    EXPECT_FALSE(Shows(OVERLAY));
  }

  // Press and release get a frame each, so the scene sees a complete key press and a second call
  // counts as a new one.
  void BackButtonDown() {
    input->KeyDown(engine::KeyCode::Escape);
    world.Step(1);
    input->KeyUp(engine::KeyCode::Escape);
    world.Step(1);
  }

  // Waits out an advert that was started by the last tap.
  void WatchAdvert(const std::function<bool()>& rewarded) {
    // Waits for the effect of the reward, not for the advert itself, with two seconds to spare
    // beyond the advert's length.
    ASSERT_TRUE(StepUntil(rewarded, Core::Services::DemoRewardedAdProvider::WATCH_SECONDS + 2));
  }
};

TEST_F(CollectionSceneTest, PendingUpgradeTutorialLeadsToTheFreeUpgradeAndFreesTheMachine) {
  // The two mix tutorials are done and the upgrade tutorial is left out, so it is the one still
  // pending when the visit begins.
  SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);
  SaveManager::SetBool(SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL.name, true);
  SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For("Dragon"), true);
  SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For("Golem"), true);
  MarkPresented();
  OpenLab();
  world.StepSeconds(0.2f);
  TapIngradient("fangs");
  ASSERT_EQ(Slot(0), "") << "the visit sends the player to the collection first";

  OpenCollection();
  const std::string dragon = std::string(COLLECTION) + "/Cards/Card_Dragon";
  EXPECT_TRUE(Shows(dragon + "/Finger")) << "the card holding the tutorial's card is led";
  EXPECT_FALSE(Shows(std::string(COLLECTION) + "/Cards/Card_Golem/Finger")) << "made, no card";
  EXPECT_FALSE(Shows(std::string(COLLECTION) + "/Cards/Card_Golem/Lock"));
  EXPECT_TRUE(Shows(std::string(COLLECTION) + "/Cards/Card_Gargoyle/Lock"));

  // Neither panel lets go before the upgrade; a made monster's card without the finger does not
  // open.
  TapButton(std::string(COLLECTION) + "/CloseButton/Button");
  // The close button and the back button are both tried, as each is a separate way out that the
  // tutorial has to hold shut.
  BackButtonDown();
  TapButton(std::string(COLLECTION) + "/Cards/Card_Golem");
  world.StepSeconds(SLIDE_TIME);
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_FALSE(Info().IsOpen());

  TapButton(dragon);
  world.StepSeconds(SLIDE_TIME);
  ASSERT_TRUE(Info().IsOpen());
  EXPECT_FALSE(Shows(dragon + "/Finger")) << "opening a card puts every finger away";
  EXPECT_EQ(TextOf(Offer("UpgradeButton/Price")), "free");
  // Only the buy button is offered although the wallet is empty, because the tutorial's upgrade
  // costs nothing.
  EXPECT_EQ(Offers(), "1000");
  EXPECT_TRUE(Shows(std::string(INFO) + "/Finger"));
  TapButton(std::string(INFO) + "/CloseButton");
  BackButtonDown();
  world.StepSeconds(SLIDE_TIME);
  EXPECT_TRUE(Info().IsOpen());

  TapButton(Offer("UpgradeButton"));
  EXPECT_EQ(Dragon().CurrentLevel(), 2);
  EXPECT_EQ(Dragon().CardCount(), 0);
  EXPECT_EQ(Wallet::Money(), 0);
  EXPECT_FALSE(Tutorial::UpgradeTutorial());
  // Looks in the stored preferences text and not in SaveManager, whose own state would hold the
  // new level even if nothing had been written. With no save at all, value_or gives an empty
  // string and the search fails as it should.
  EXPECT_NE(
      prefs.GetString(SaveManager::SAVE_KEY).value_or("").find("\"Dragon_level\",\"value\":2"),
      std::string::npos)
      << "saved at once";
  // Now everything closes, the back button taking the topmost first: the upgrade overlay, the
  // info panel, and the collection with the close button.
  world.StepSeconds(2.0f);
  // Each press may close one layer only, so after this one the info panel must still be open; the
  // next press closes that and leaves the collection.
  BackButtonDown();
  EXPECT_FALSE(Shows(OVERLAY));
  EXPECT_TRUE(Info().IsOpen());
  // The upgrade used up the cards and the next one, from level 2, needs three.
  EXPECT_EQ(TextOf(std::string(INFO) + "/CardProgress/Count"), "0/3");
  BackButtonDown();
  world.StepSeconds(SLIDE_TIME);
  EXPECT_FALSE(Info().IsOpen());
  EXPECT_TRUE(Panel().IsOpen());
  TapButton(std::string(COLLECTION) + "/CloseButton/Button");
  world.StepSeconds(SLIDE_TIME);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(Shows(COLLECTION));
  EXPECT_TRUE(Shows("LabaratoryCanvas/ShopButton"));

  // The same tap was refused at the start of the visit; it works now because the upgrade tutorial
  // is over.
  TapIngradient("fangs");
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "fangs") << "the machine takes ingredients again";
}

TEST_F(CollectionSceneTest, ExactGoldBuysTheUpgradeAndLeavesNothing) {
  // Level 1 asks for two cards and 625 gold, and the Dragon has exactly that. This pins the
  // boundary: having the price is enough, without a coin to spare.
  OpenWithDragon(1, 2, 625, false);
  EXPECT_EQ(Offers(), "1000");
  EXPECT_EQ(TextOf(Offer("UpgradeButton/Price")), "625");
  EXPECT_EQ(TextOf(std::string(INFO) + "/SizeRow/Gain"), "(+0.05)");
  EXPECT_EQ(TextOf(std::string(INFO) + "/SpeedRow/Gain"), "(+0.05)");
  EXPECT_EQ(TextOf(std::string(INFO) + "/LuckRow/Gain"), "(+5)");
  EXPECT_EQ(TextOf(std::string(INFO) + "/SizeRow/Current"), "1.6T");
  EXPECT_EQ(TextOf(std::string(INFO) + "/SpeedRow/Current"), "2m/s");
  EXPECT_EQ(TextOf(std::string(INFO) + "/LuckRow/Current"), "0%");

  TapButton(Offer("UpgradeButton"));
  EXPECT_EQ(Wallet::Money(), 0);
  EXPECT_EQ(Dragon().CurrentLevel(), 2);
  EXPECT_EQ(Dragon().CardCount(), 0);
  FinishOverlay();
  EXPECT_EQ(TextOf(std::string(INFO) + "/CardProgress/Count"), "0/3");
  // The gain promised before the upgrade has been added: 1.6 + 0.05 = 1.65.
  EXPECT_EQ(TextOf(std::string(INFO) + "/SizeRow/Current"), "1.65T");
  // The card in the collection lies behind the info panel and has to follow the upgrade as well.
  EXPECT_EQ(TextOf(std::string(COLLECTION) + "/Cards/Card_Dragon/Progress/Count"), "0/3");
  // Short of cards now: the advert, loaded meanwhile, offers the missing three.
  EXPECT_EQ(Offers(), "0101");
  EXPECT_EQ(TextOf(Offer("RewardedCardButton/Count")), "+3");
}

TEST_F(CollectionSceneTest, ShortGoldOffersTheUpgradeForAnAdvertWhichTakesNoGold) {
  // The cards suffice but the gold is 25 short of 625, so the price shows on the disabled button
  // and the loaded advert adds its own upgrade button.
  OpenWithDragon(1, 2, 600, true);
  EXPECT_EQ(Offers(), "0110");
  EXPECT_EQ(TextOf(Offer("DisabledButton/Price")), "625");
  TapButton(Offer("DisabledButton"));
  EXPECT_EQ(Dragon().CurrentLevel(), 1) << "the disabled twin buys nothing";

  TapButton(Offer("RewardedUpgradeButton"));
  WatchAdvert([this] { return Dragon().CurrentLevel() == 2; });
  // The advert replaces the gold only: the 600 stay, while the two cards are spent as in a bought
  // upgrade.
  EXPECT_EQ(Wallet::Money(), 600);
  EXPECT_EQ(Dragon().CardCount(), 0);
}

TEST_F(CollectionSceneTest, TopLevelShowsMaxAndOffersNothing) {
  // Plenty of gold and a ready advert rule out every other reason for an empty offer, so only the
  // top level can explain it.
  OpenWithDragon(MonsterInfo::MAX_LEVEL, 0, 100000, true);
  // Short of the cards a level would take, and holding them: nothing to buy either way.
  for (int cards : {0, 11}) {
    SCOPED_TRACE(cards);
    Dragon().SetCardCount(cards);
    // The count is changed here behind the panel's back, so the event is raised by hand for the
    // panel and the card that are already on show.
    MonstersDB::OnChangedInfo.Raise();
    EXPECT_EQ(TextOf(std::string(INFO) + "/Card/LevelBadge/Level"), "MAX");
    EXPECT_EQ(TextOf(std::string(INFO) + "/CardProgress/Count"), "MAX");
    for (const char* row : {"SizeRow", "SpeedRow", "LuckRow"})
      EXPECT_EQ(TextOf(std::string(INFO) + "/" + row + "/Gain"), "") << row;
    EXPECT_EQ(Offers(), "0000");
    EXPECT_FALSE(Shows(std::string(INFO) + "/Card/UpgradeIcon"));
    const std::string card = std::string(COLLECTION) + "/Cards/Card_Dragon";
    EXPECT_EQ(TextOf(card + "/NormalCard/LevelBadge/Level"), "MAX");
    EXPECT_EQ(TextOf(card + "/Progress/Count"), "MAX");
    EXPECT_FALSE(Shows(card + "/UpgradeIcon"));
  }
}

TEST_F(CollectionSceneTest, AdvertsMissingCardsGoThroughTheRevealAndThenOfferTheUpgrade) {
  OpenWithDragon(2, 1, 0, true);
  // Level 2 needs three cards and the Dragon has one, so the upgrade cannot be bought and the
  // advert offers the missing 3 - 1 = 2.
  EXPECT_EQ(Offers(), "0101");
  EXPECT_EQ(TextOf(Offer("RewardedCardButton/Count")), "+2");
  // The laboratory's one card reveal.
  auto* reveal = world.GetWorld().FindObjectOfType<UI::RewardedCardAnimation>(true);
  ASSERT_NE(reveal, nullptr);

  TapButton(Offer("RewardedCardButton"));
  WatchAdvert([reveal] { return reveal->IsShowing(); });
  // The cards arrive during the reveal and not when it appears, so the count is polled while it
  // plays.
  ASSERT_TRUE(StepUntil([this] { return Dragon().CardCount() == 3; }, 5.0f))
      << "the reveal hands over the two missing cards";
  EXPECT_EQ(TextOf(std::string(INFO) + "/CardProgress/Count"), "3/3");
  EXPECT_EQ(Offers(), "0100") << "enough cards now; 1125 gold short and the advert used";
  EXPECT_TRUE(Shows(std::string(INFO) + "/Card/UpgradeIcon"));
  // The next advert, once loaded, offers the upgrade without reopening the panel.
  ASSERT_TRUE(StepUntil([] { return Core::Services::RewardedAdService::IsRewardedReady(); }, 3.0f));
  // One more frame lets the open panel react to the advert that has just become ready.
  world.Step(1);
  EXPECT_EQ(Offers(), "0110");
}

TEST(CollectionProgressBar, SegmentsFillOneAfterAnother) {
  engine::testing::TestWorld world;
  engine::GameObject& bar = world.GetWorld().CreateScene("bar").CreateObject("Bar");
  std::vector<engine::Handle<engine::RectTransform>> segments;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& s = world.GetWorld().ActiveScene()->CreateObject("S", &bar.GetTransform());
    segments.emplace_back(&s.AddComponent<engine::RectTransform>());
  }
  auto& progress = bar.AddComponent<Labaratory::Collection::ProgressBar>();
  // Fills the private segment list by its field name, as no authored scene does it here.
  engine::SetFields(progress, {{"_segments", segments}});
  // The value is spread over four segments: 0.6 x 4 = 2.4 fills two, leaves the third at 0.4 and
  // the last empty. Values below 0 or above 1 are clamped. One bar serves all the cases, so going
  // from 2 to 0.25 also shows that full segments empty again.
  for (auto [value, expected] : std::vector<std::pair<float, std::array<float, 4>>>{
           {0.6f, {1, 1, 0.4f, 0}}, {-1, {0, 0, 0, 0}}, {2, {1, 1, 1, 1}}, {0.25f, {1, 0, 0, 0}}}) {
    progress.SetProgress(value);
    for (std::size_t i = 0; i < 4; ++i) {
      const engine::Vector3 scale = segments[i]->GetTransform().LocalScale();
      EXPECT_NEAR(scale.x, expected[i], 1e-5f) << value << " segment " << i;
      EXPECT_EQ(scale.y, 1);
    }
  }
}

}  // namespace

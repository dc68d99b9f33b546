// The collection button's upgrade guide and marker, and the new-mix offer of a laboratory visit.

#include "engine/animation/animator.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/new_mix.h"
#include "lab_flow_fixture.h"

namespace {

using Labaratory::CollectionOpenButton;

class UpgradeGuideTest : public LabFlowTest {
 protected:
  // The first two tutorials done, the Dragon made, the upgrade tutorial waiting.
  void Prepare(bool presented) {
    SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);
    SaveManager::SetBool(SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL.name, true);
    SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For("Dragon"), true);
    if (presented) MarkPresented();
    OpenLab();
    world.StepSeconds(0.2f);  // past the entrance's (empty) presentation of new ingredients
    button = world.GetWorld().FindObjectOfType<CollectionOpenButton>();
    ASSERT_NE(button, nullptr);
    engine::Transform& tutorial = world.GetWorld().Find("TutorialCanvas")->GetTransform();
    finger = &tutorial.Find("CollectionFinger")->GetGameObject();
    dialog = &tutorial.Find("CollectionDialog")->GetGameObject();
  }

  bool Marker() {
    return world.GetWorld()
        .Find("LabaratoryCanvas/CollectionButton/UpgradeMarker")
        ->GetComponent<engine::Animator>()
        ->GetBool(CollectionOpenButton::IS_AVAILABLE);
  }

  CollectionOpenButton* button = nullptr;
  engine::GameObject* finger = nullptr;
  engine::GameObject* dialog = nullptr;
};

TEST_F(UpgradeGuideTest, PendingUpgradeGivesACardAndGuidesToTheCollectionUntilItIsTapped) {
  Prepare(true);
  EXPECT_EQ(MonstersDB::Current().monsters()[0].CardCount(), 1) << "the tutorial's upgrade";
  EXPECT_TRUE(finger->ActiveSelf());
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_TRUE(Marker());
  EXPECT_FALSE(Shown("LabaratoryCanvas/ShopButton")) << "the way forward is the collection";

  TapIngradient("fangs");
  EXPECT_EQ(Slot(0), "") << "ingredient taps are refused meanwhile";

  TapButton("LabaratoryCanvas/CollectionButton");
  EXPECT_FALSE(finger->ActiveSelf());
  world.StepSeconds(0.6f);
  EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(UpgradeGuideTest, GuideLeavesTheMarkerItPointsAtInSight) {
  Prepare(true);
  world.StepSeconds(0.6f);  // the dialog fades in, the marker pops in
  ASSERT_TRUE(Marker());
  const ScreenRect marker = OnScreen(*Rect("LabaratoryCanvas/CollectionButton/UpgradeMarker"));
  const ScreenRect guide = OnScreen(*dialog->GetComponent<engine::RectTransform>());
  EXPECT_FALSE(marker.Overlaps(guide)) << "marker " << marker << ", dialog " << guide;
}

TEST_F(UpgradeGuideTest, GuideWaitsForThePresentationOfNewIngradients) {
  Prepare(false);  // the stone is still to be presented
  world.StepSeconds(0.6f);
  ASSERT_TRUE(Conveyor::IsShowingNewIngradientAnim());
  EXPECT_FALSE(finger->ActiveSelf());
  EXPECT_FALSE(Marker());
  TapButton("Backdrop");
  world.StepSeconds(1.0f);
  EXPECT_FALSE(Conveyor::IsShowingNewIngradientAnim());
  EXPECT_TRUE(finger->ActiveSelf());
  EXPECT_TRUE(dialog->ActiveSelf());
}

TEST_F(UpgradeGuideTest, MarkerGoesWithTheHiddenButtonAndComesBackWithIt) {
  Prepare(true);
  ASSERT_TRUE(Marker());
  button->HideButton();
  world.StepSeconds(0.5f);
  EXPECT_FALSE(Marker());
  EXPECT_FLOAT_EQ(At("LabaratoryCanvas/CollectionButton").x, CollectionOpenButton::HIDDEN_X);
  button->ShowButton();
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(At("LabaratoryCanvas/CollectionButton").x, 0);
  EXPECT_TRUE(Marker());

  // Spending the card takes the marker away.
  MonstersDB::Current().monsters()[0].SetCardCount(0);
  MonstersDB::OnChangedInfo.Raise();
  EXPECT_FALSE(Marker());
}

// The visit itself offers the new mix once the upgrade tutorial is done; the Yeti's first pair
// needs a claw, so the reward puts its second pair in.
TEST_F(LabFlowTest, NewMixOfferOfTheVisitPutsTheSecondPairIn) {
  CompleteTutorials();
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 4);
  MarkPresented();
  for (const char* made : {"Dragon", "Golem", "Gargoyle"})
    SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For(made), true);
  ASSERT_TRUE(StepUntil([] { return Core::Services::RewardedAdService::IsRewardedReady(); }, 3.0f));
  OpenLab();
  auto* offer = world.GetWorld().FindObjectOfType<Labaratory::NewMix>();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->Offered(), 3) << "offered at entry";
  world.StepSeconds(0.5f);
  TapButton("LabaratoryCanvas/NewMix/Card");
  ASSERT_TRUE(StepUntil([] { return MonstersDB::Current().monsters()[3].IsOpened(); }, 8.0f));
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "ice");
  EXPECT_EQ(Slot(1), "fangs");
}

}  // namespace

// A fresh install's first run and a later return from a level.

#include "game/laboratory/daily/daily_rewarded_panel.h"
#include "game/laboratory/labaratory_cat_scene.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/new_mix.h"
#include "game/progress/td_info.h"
#include "lab_flow_fixture.h"

namespace {

using Core::Audio::AudioController;
using Core::Audio::AudioGroup;
using Labaratory::LabaratoryCatScene;

const std::string kHud = "LabaratoryCanvas/";

TEST_F(LabFlowTest, FreshInstallFliesInAndGuidesTheFirstMixWhileTheOtherControlsStayAway) {
  StartGame();
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Music), 0.7f);
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Sound), 0.7f);
  EXPECT_FALSE(Core::Tools::BufferManager::Get<bool>(BufferKeys::IS_FIRST_START.name))
      << "later visits of this run are return visits";

  // Music: the splash's track gives way to the laboratory's.
  bool splashPlaying = false, labPlaying = false;
  for (auto* player : AudioController::FindPlayers(AudioGroup::Music)) {
    if (player->IsFree() || !player->IsPlaying()) continue;
    splashPlaying |= player->AudioClip()->Name() == "Music_levels_4";
    labPlaying |= player->AudioClip()->Name() == LabaratoryCatScene::FIRST_START_MUSIC;
  }
  EXPECT_FALSE(splashPlaying);
  EXPECT_TRUE(labPlaying);

  // The camera starts back and flies in.
  engine::Transform& camera = engine::Camera::Main()->GetTransform();
  EXPECT_NEAR(camera.LocalPosition().z, LabaratoryCatScene::CAMERA_START.z, 0.05f);
  EXPECT_EQ(At(kHud + "SettingsButton").x, LabaratoryCatScene::SETTINGS_AWAY_X);
  world.StepSeconds(LabaratoryCatScene::CAMERA_DELAY + LabaratoryCatScene::CAMERA_TIME + 0.1f);
  EXPECT_NEAR(camera.LocalPosition().z, LabaratoryCatScene::CAMERA_END.z, 1e-3f);
  EXPECT_NEAR(camera.LocalPosition().y, LabaratoryCatScene::CAMERA_END.y, 1e-3f);
  world.StepSeconds(0.15f + 0.35f + 0.6f);  // the reveal and the dialog's fade-in

  EXPECT_EQ(At(kHud + "SettingsButton"), engine::Vector2(30, -30)) << "high, out of the dialog";
  EXPECT_EQ(At(kHud + "CoinsPanel").y, 300);
  EXPECT_EQ(At(kHud + "LevelProgress").y, 400);
  EXPECT_EQ(At(kHud + "TDStars").y, 200);
  EXPECT_FALSE(Shown(kHud + "CollectionButton"));
  EXPECT_FALSE(Shown(kHud + "ShopButton"));
  EXPECT_EQ(At(kHud + "DailyRewardButton").x, 300);
  EXPECT_EQ(At(kHud + "BonusChestButton").x, -95);
  EXPECT_EQ(world.GetWorld().FindObjectOfType<LabaratoryCatScene>(), nullptr) << "removed";

  // The fingers in turn: fangs, fire, MIX.
  engine::GameObject* fangs = IngradientFinger("fangs");
  engine::GameObject* fire = IngradientFinger("fire");
  engine::Transform* mixFinger =
      world.GetWorld().Find("TutorialCanvas")->GetTransform().Find("MixFinger");
  engine::GameObject* mix = mixFinger ? &mixFinger->GetGameObject() : nullptr;
  ASSERT_NE(fangs, nullptr);
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(mix, nullptr);
  EXPECT_TRUE(fangs->ActiveSelf());
  EXPECT_FALSE(fire->ActiveSelf());
  EXPECT_FALSE(Shown("TutorialCanvas/Block")) << "taps go through once the dialog is in";

  TapIngradient("fangs");
  EXPECT_FALSE(fangs->ActiveSelf());
  EXPECT_TRUE(fire->ActiveSelf());
  // Fire tapped while the fangs are still on their way: the mixer refuses it, and so the
  // tutorial must not move on to MIX with one slot empty.
  TapIngradient("fire");
  EXPECT_EQ(Slot(1), "");
  EXPECT_TRUE(fire->ActiveSelf());
  EXPECT_FALSE(mix->ActiveSelf());

  world.StepSeconds(SETTLE_TIME);
  TapIngradient("fire");
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "fangs");
  EXPECT_EQ(Slot(1), "fire");
  EXPECT_FALSE(fire->ActiveSelf());
  EXPECT_TRUE(mix->ActiveSelf());

  TapButton(kHud + "MixButton");
  EXPECT_FALSE(mix->ActiveSelf());
  EXPECT_TRUE(::Tutorial::FirstMixTutorial()) << "completed only by the first level's result";
}

// Fangs tapped while the camera still flies in: the tutorial starts at the fire.
TEST_F(LabFlowTest, IngradientTappedDuringTheCameraIntroCountsForTheFirstMix) {
  StartGame();
  world.StepSeconds(1.0f);  // the loading curtain lifts; the camera is still on its way
  TapIngradient("fangs");
  world.StepSeconds(3.5f);  // the rest of the intro, the reveal and the dialog's fade-in
  EXPECT_EQ(Slot(0), "fangs");
  EXPECT_FALSE(IngradientFinger("fangs")->ActiveSelf());
  EXPECT_TRUE(IngradientFinger("fire")->ActiveSelf());
  TapIngradient("fire");
  world.StepSeconds(SETTLE_TIME);
  EXPECT_TRUE(Shown("TutorialCanvas/MixFinger")) << "MIX is next";
}

TEST_F(LabFlowTest, ReturnAfterTheFirstMixPresentsTheStoneThenPointsAtIt) {
  SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);
  OpenLab();  // from a level: no first start in the run values
  EXPECT_EQ(At(kHud + "SettingsButton"), engine::Vector2(30, -175));
  EXPECT_EQ(At(kHud + "CoinsPanel").y, -30) << "shown at once";
  EXPECT_FALSE(Shown(kHud + "CollectionButton"));
  EXPECT_FALSE(Shown(kHud + "ShopButton"));
  EXPECT_TRUE(Shown("StandartMusic")) << "the usual music";

  world.StepSeconds(0.6f);
  // Found shown or not, so that the check below is the one that tells.
  auto* panel = world.GetWorld().FindObjectOfType<Labaratory::NewIngradientAnimation>(
      /*includeInactive=*/true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetGameObject().ActiveInHierarchy()) << "the stone is presented";
  engine::GameObject* name =
      world.GetWorld().Find("NewIngradientCanvas/NewIngradientPanel/Window/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<engine::Text>()->GetText(), "STONE");
  EXPECT_FALSE(IngradientFinger("stone")->ActiveSelf()) << "not while it is presented";
  TapButton("Backdrop");
  world.StepSeconds(1.2f);
  EXPECT_TRUE(IngradientFinger("stone")->ActiveSelf());
  EXPECT_FALSE(Shown(kHud + "ShopButton"));
  auto* offer = world.GetWorld().FindObjectOfType<Labaratory::NewMix>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Offered(), -1) << "no offer while the upgrade tutorial is pending";

  TapIngradient("stone");
  EXPECT_FALSE(::Tutorial::NewIngradientMixTutorial());
}

// Below level 4 the daily reward stays away, on the first start and on a return alike.
TEST_F(LabFlowTest, DailyRewardButtonIsOffScreenBelowLevelFour) {
  struct Case {
    int level;
    bool firstStart;
    float x;
  };
  for (const Case& c :
       {Case{3, false, 300}, Case{3, true, 300}, Case{4, false, -30}, Case{4, true, -30}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " first start " << c.firstStart);
    CompleteTutorials();
    SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, c.level);
    MarkPresented();
    Core::Tools::BufferManager::Add(BufferKeys::IS_FIRST_START.name, c.firstStart);
    OpenLab();
    world.StepSeconds(3.5f);  // the whole camera intro and reveal
    EXPECT_FLOAT_EQ(At(kHud + "DailyRewardButton").x, c.x);
    EXPECT_TRUE(Shown(kHud + "ShopButton"));
    EXPECT_TRUE(Shown(kHud + "CollectionButton"));
  }
}

// The first visit of a run offers a due daily gift and animates new stars only once the camera has
// flown in and the controls are in place.
TEST_F(LabFlowTest, FirstStartOffersTheDailyGiftAndShowsNewStarsAfterTheIntro) {
  CompleteTutorials(DailyGift::Due);
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 5);
  TDInfo::SetStars(1);
  Core::Tools::BufferManager::Add(BufferKeys::IS_FIRST_START.name, true);
  OpenLab();
  auto* panel =
      world.GetWorld().FindObjectOfType<UI::Labaratory::DailyRewarded::DailyRewardedPanel>();
  ASSERT_NE(panel, nullptr);
  world.StepSeconds(3.0f);  // the camera is still on its way
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(TDInfo::ShowedStars(), 0);
  world.StepSeconds(0.5f);
  EXPECT_TRUE(panel->IsOpen());
  // The bar arrives 0.35 s after the reveal and waits a second before its stars.
  world.StepSeconds(0.6f);
  EXPECT_EQ(TDInfo::ShowedStars(), 0);
  world.StepSeconds(0.6f);
  EXPECT_EQ(TDInfo::ShowedStars(), 1);
}

}  // namespace

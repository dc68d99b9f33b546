// The panel as the laboratory carries it: its settings button opens it over a pair in the slots.

#include "../laboratory/lab_scene_fixture.h"
#include "game/core/device/settings.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/progress/monsters_db.h"
#include "game/ui/rewarded_card_animation.h"

namespace {

class SettingsInLaboratoryTest : public LabSceneTest {
 protected:
  // A returning player: no tutorial holds the mixer.
  void SetUp() override {
    CompleteTutorials();
    OpenLab();
  }

  Core::Tools::Settings& Panel() {
    auto panels = world.GetWorld().FindObjectsOfType<Core::Tools::Settings>(true);
    EXPECT_EQ(panels.size(), 1u) << "the laboratory carries one settings panel";
    return *panels.front();
  }

  // The back button (Esc on a desktop), pressed and released.
  void PressBack(engine::KeyCode key = engine::KeyCode::Escape) {
    input->KeyDown(key);
    world.Step(1);
    input->KeyUp(key);
    world.Step(1);
  }

  float WarningLength() {
    return Core::Audio::AudioController::FindAudioClip(Mixer::WARNING_SOUND)->Length();
  }
};

TEST_F(SettingsInLaboratoryTest, OpeningOverAPairHidesTheMixersControlsAndClosingBringsThemBack) {
  Core::Tools::Settings& panel = Panel();
  SelectPair("fangs", "fire");
  ASSERT_TRUE(mixer->IsShowedUI());
  ASSERT_TRUE(mixer->IsWaiting());

  TapButton("SettingsButton");
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_FALSE(mixer->IsShowedUI());
  EXPECT_FALSE(mixer->IsWaiting()) << "no mix starts behind the panel";
  world.StepSeconds(4);
  EXPECT_EQ(Slot(0), "fangs") << "the pair waits in the slots";

  world.StepSeconds(Core::Tools::Settings::SLIDE_DURATION);
  TapButton("CloseButton");
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_TRUE(mixer->IsShowedUI());
  EXPECT_TRUE(mixer->IsWaiting());
}

// The gear slides away with the rest of the interface when the mix starts; a tap on it on the way
// is refused, and the mix runs once, with no MIX over the monster it summons.
TEST_F(SettingsInLaboratoryTest, GearTappedAsTheMixStartsIsRefusedAndTheMixRunsOnce) {
  SelectPair("fangs", "fire");
  TapButton("MixButton");
  ASSERT_TRUE(mixer->IsAnimating());
  TapButton("SettingsButton");
  EXPECT_FALSE(Panel().IsOpen());
  if (Panel().IsOpen()) {  // the player closes what opened
    world.StepSeconds(Core::Tools::Settings::SLIDE_DURATION);
    TapButton("CloseButton");
  }

  const MonsterInfo& dragon = MonstersDB::Current().monsters()[0];
  ASSERT_TRUE(StepUntil([&] { return dragon.IsOpened(); }, 3.0f)) << "the dragon is summoned";
  for (float t = 0; t < 2.0f && !HasFailure(); t += 0.1f) {
    EXPECT_FALSE(ControlShown("MixButton"));
    EXPECT_FALSE(mixer->IsWaiting());
    EXPECT_TRUE(mixer->IsAnimating()) << "the mix holds the machine until the level loads";
    world.StepSeconds(0.1f);
  }
}

// A panel's close never ends a move: the machine stays busy until the ingredient has landed. And
// a closing panel takes no taps: the next one, at once, goes to the belt.
TEST_F(SettingsInLaboratoryTest, ClosingThePanelWhileAnIngradientMovesLeavesTheMoveToFinish) {
  TapIngradient("fangs");
  TapButton("SettingsButton");
  ASSERT_TRUE(Panel().IsOpen());
  PressBack();
  ASSERT_FALSE(Panel().IsOpen());
  ASSERT_TRUE(mixer->IsAnimating()) << "the fangs are still on their way";
  TapIngradient("fire");
  EXPECT_FALSE(Find("fire")->IsSelected()) << "refused while the fangs are on their way";

  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "fangs");
  EXPECT_EQ(Slot(1), "");
  EXPECT_TRUE(ControlShown("ClearButton"));
  EXPECT_FALSE(mixer->IsAnimating());

  TapButton("SettingsButton");
  PressBack();
  TapIngradient("fire");
  EXPECT_TRUE(Find("fire")->IsSelected()) << "the tap reached the belt through the closing panel";
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(1), "fire");
}

// The second ingredient lands while the panel is open: no MIX, no idle timer and no mix behind
// the panel, and closing it offers the pair as usual.
TEST_F(SettingsInLaboratoryTest, APairCompletedUnderThePanelWaitsForItToClose) {
  TapIngradient("fangs");
  world.StepSeconds(SETTLE_TIME);
  TapIngradient("fire");
  TapButton("SettingsButton");
  ASSERT_TRUE(Panel().IsOpen());

  world.StepSeconds(Mixer::WAITING_TIME + WarningLength() + 1.0f);
  EXPECT_EQ(Slot(0), "fangs");
  EXPECT_EQ(Slot(1), "fire");
  EXPECT_FALSE(ControlShown("MixButton"));
  EXPECT_FALSE(mixer->IsWaiting());
  EXPECT_FALSE(mixer->IsWarning());
  EXPECT_FALSE(mixer->IsAnimating()) << "no mix behind the panel";

  TapButton("CloseButton");
  EXPECT_TRUE(ControlShown("MixButton"));
  EXPECT_TRUE(mixer->IsWaiting());
}

// Esc on a desktop and the phone's back button are one key to the game: it closes the open panel
// (the settings, the presentation of a new ingredient) and with nothing open it changes nothing.
TEST_F(SettingsInLaboratoryTest, TheBackButtonClosesTheOpenPanelAndOtherwiseDoesNothing) {
  SelectPair("fangs", "fire");
  for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Back}) {
    SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(key));
    PressBack(key);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(Slot(0), "fangs");
    EXPECT_EQ(Slot(1), "fire");
    EXPECT_TRUE(ControlShown("MixButton"));
    EXPECT_FALSE(world.GetWorld().QuitRequested());
    EXPECT_EQ(ActiveScene(), Scenes::LABARATORY_SCENE);

    TapButton("SettingsButton");
    ASSERT_TRUE(Panel().IsOpen());
    PressBack(key);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(ControlShown("MixButton")) << "the controls are back";
    world.StepSeconds(Core::Tools::Settings::SLIDE_DURATION + 0.1f);
  }

  // A return from a level with the stone still to be presented.
  SaveManager::SetBool(SaveKeys::INGRADIENT_SHOWED.For("stone"), false);
  OpenLab();
  world.StepSeconds(0.6f);
  auto* presentation = world.GetWorld().FindObjectOfType<Labaratory::NewIngradientAnimation>(true);
  ASSERT_TRUE(presentation && presentation->IsShowing());
  PressBack(engine::KeyCode::Back);
  world.StepSeconds(1.0f);
  EXPECT_FALSE(presentation->IsShowing());
  EXPECT_FALSE(presentation->GetGameObject().ActiveSelf());
  EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();
}

// A card reward shows over everything: the back button closes it first, and gives its cards.
TEST_F(SettingsInLaboratoryTest, TheBackButtonClosesTheCardRevealBeforeTheSettings) {
  auto* reveal = world.GetWorld().FindObjectOfType<UI::RewardedCardAnimation>(true);
  ASSERT_NE(reveal, nullptr) << "the laboratory carries the card reveal";
  TapButton("SettingsButton");
  const MonsterInfo& monster = MonstersDB::Current().monsters().front();
  const int cards = monster.CardCount();
  reveal->Show(monster, 2, nullptr);
  world.Step(1);
  PressBack();
  EXPECT_FALSE(reveal->IsShowing());
  EXPECT_EQ(monster.CardCount(), cards + 2);
  EXPECT_TRUE(Panel().IsOpen()) << "one panel a press";
  PressBack();
  EXPECT_FALSE(Panel().IsOpen());
}

}  // namespace

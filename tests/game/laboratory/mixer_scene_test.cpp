/*
 * Drives the two-slot mixer through taps and checks how slots, monitor, controls, timer and
 * hologram follow. Tapped ingredients fly from the belt into a free slot; a full pair shows MIX
 * and starts a waiting timer, which leads to a warning sound and then to a mix by itself. Taking
 * an ingredient out or opening a panel stops that chain. The first suite runs with the tutorials
 * completed, the second with the first mix still guided, where fingers point the way and nothing
 * can be sent back.
 */
#include <gtest/gtest.h>

#include "lab_scene_fixture.h"

namespace {

class MixerSceneTest : public LabSceneTest {
 protected:
  // The scene is already open when a test body starts, so progress changed inside a test reaches a
  // running laboratory and not one about to load.
  void SetUp() override {
    CompleteTutorials();
    OpenLab();
  }

  engine::GameObject* Hologram(std::size_t index) { return anim->Holograms().at(index).Get(); }

  // Read from the clip itself, so the timing checks stay right when the sound is replaced by a
  // longer or shorter one.
  float WarningLength() {
    return Core::Audio::AudioController::FindAudioClip(Mixer::WARNING_SOUND)->Length();
  }
};

TEST_F(MixerSceneTest, ThirdIngradientIsRefusedWhileBothSlotsAreFull) {
  SelectPair("fangs", "fire");
  ASSERT_EQ(Slot(0), "fangs");
  ASSERT_EQ(Slot(1), "fire");

  TapIngradient("stone");
  // Waits as long as an accepted ingredient would need to land, so that a wrongly accepted stone
  // would have left the belt by now.
  world.StepSeconds(SETTLE_TIME);
  Ingradient* stone = Find("stone");
  EXPECT_FALSE(stone->IsSelected());
  EXPECT_EQ(stone->GetTransform().Parent(), stone->ItemParent()) << "it stays on the belt";
  EXPECT_FLOAT_EQ(stone->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(Slot(0), "fangs");
  EXPECT_EQ(Slot(1), "fire");
}

TEST_F(MixerSceneTest, ReturningTheLeftIngradientKeepsTheRightAndTheNextGoesLeft) {
  SelectPair("fangs", "fire");
  TapSlot(0);
  world.StepSeconds(SETTLE_TIME);

  Ingradient* fangs = Find("fangs");
  EXPECT_EQ(Slot(0), "");
  EXPECT_EQ(Slot(1), "fire");
  EXPECT_EQ(Monitor(), "SECOND INGREDIENT");
  EXPECT_FALSE(fangs->IsSelected());
  EXPECT_EQ(fangs->GetTransform().Parent(), fangs->ItemParent()) << "back home on the belt";
  EXPECT_FLOAT_EQ(fangs->GetTransform().LocalScale().x, 1.0f);
  // MIX needs a full pair while clearing needs just one ingredient, so with one slot filled the
  // two controls differ.
  EXPECT_FALSE(ControlShown("MixButton"));
  EXPECT_TRUE(ControlShown("ClearButton"));

  // The free slot is the left one, and it is filled although the right one is taken: the fire does
  // not move over to close the gap.
  TapIngradient("stone");
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "stone");
  EXPECT_EQ(Slot(1), "fire");
}

TEST_F(MixerSceneTest, PairLeftAloneWarnsAndThenMixesByItself) {
  TapIngradient("stone");
  world.StepSeconds(SETTLE_TIME);
  TapIngradient("fire");
  // Stops on the first frame in which the timer runs, so the time stored next is the moment the
  // pair became complete. Settling for a fixed time would shift the measurement.
  ASSERT_TRUE(StepUntil([&] { return mixer->IsWaiting(); }, 2.0f));
  const double completed = world.GetTime().UnscaledTime();

  ASSERT_TRUE(StepUntil([&] { return mixer->IsWarning(); }, 5.0f));
  // With a pair completed at 3.00 s, the warning has to begin between 5.45 s and 5.55 s; the
  // tolerance absorbs the length of a frame.
  EXPECT_NEAR(world.GetTime().UnscaledTime() - completed, Mixer::WAITING_TIME, 0.05)
      << "the warning plays 2.5 s after the second ingredient lands";
  EXPECT_FALSE(mixer->IsAnimating()) << "nothing mixes while the warning plays";

  const double warned = world.GetTime().UnscaledTime();
  ASSERT_TRUE(StepUntil([&] { return !mixer->IsWarning(); }, 10.0f));
  EXPECT_NEAR(world.GetTime().UnscaledTime() - warned, WarningLength(), 0.1);
  EXPECT_TRUE(mixer->IsAnimating()) << "the mix starts when the warning ends";
  EXPECT_FALSE(ControlShown("MixButton"));
}

TEST_F(MixerSceneTest, SlotTapDuringTheWarningStopsItAndNothingMixes) {
  SelectPair("stone", "fire");
  ASSERT_TRUE(StepUntil([&] { return mixer->IsWarning(); }, 5.0f));
  TapSlot(1);
  EXPECT_FALSE(mixer->IsWarning());
  EXPECT_TRUE(Core::Audio::AudioController::FindPlayers(Mixer::WARNING_SOUND).empty());

  // Runs a second past the point where the full warning would have ended and started the mix, so a
  // sound that was silenced without cancelling the mix would show here.
  world.StepSeconds(WarningLength() + 1.0f);
  EXPECT_EQ(Slot(0), "stone");
  EXPECT_EQ(Slot(1), "");
  EXPECT_EQ(Monitor(), "SECOND INGREDIENT");
  EXPECT_FALSE(mixer->IsAnimating());
  EXPECT_FALSE(mixer->IsWaiting()) << "one slot is empty: no timer";
}

TEST_F(MixerSceneTest, MonitorNamesOnlyMonstersTheyHaveMadeAndShowsTheirHologram) {
  // stone + fangs makes the Golem, never made on a fresh save.
  SelectPair("stone", "fangs");
  EXPECT_EQ(Monitor(), "???");
  EXPECT_EQ(mixer->CurrentHologram(), -1);
  for (const auto& hologram : anim->Holograms()) EXPECT_FALSE(hologram->ActiveSelf());

  TapButton("ClearButton");
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Monitor(), "CHOOSE INGREDIENT");

  MonstersDB::Current().monsters()[0].SetIsOpened(true);  // the Dragon: fangs + fire
  SelectPair("fangs", "fire");
  EXPECT_EQ(Monitor(), "Dragon");
  EXPECT_EQ(mixer->CurrentHologram(), 0);
  EXPECT_TRUE(Hologram(0)->ActiveSelf());
  EXPECT_FLOAT_EQ(Hologram(0)->GetTransform().LocalScale().x, 1.0f);

  TapSlot(1);
  world.StepSeconds(SETTLE_TIME);
  EXPECT_FALSE(Hologram(0)->ActiveSelf()) << "a broken pair puts the hologram away";
}

TEST_F(MixerSceneTest, SettingsPanelHidesTheControlsAndStopsTheTimerUntilItCloses) {
  SelectPair("fangs", "fire");
  ASSERT_TRUE(ControlShown("MixButton"));
  TapButton("SettingsButton");
  world.StepSeconds(0.6f);
  EXPECT_FALSE(ControlShown("MixButton"));
  EXPECT_FALSE(ControlShown("ClearButton"));
  // The timer must not run behind the panel, or the pair would mix while the player cannot see or
  // stop it.
  EXPECT_FALSE(mixer->IsWaiting());
  TapSlot(0);
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "fangs") << "slot taps are ignored while a panel is open";

  TapButton("CloseButton");
  world.StepSeconds(0.6f);
  EXPECT_TRUE(ControlShown("MixButton"));
  EXPECT_TRUE(ControlShown("ClearButton"));
  EXPECT_TRUE(mixer->IsWaiting());
}

// At the 540 x 960 of a small phone the monitor's line stands about as tall as the interface's
// labels.
TEST_F(MixerSceneTest, MonitorTextReadsAtAGlance) {
  TapIngradient("fangs");
  world.StepSeconds(SETTLE_TIME);
  ASSERT_EQ(Monitor(), "SECOND INGREDIENT");
  engine::Text* text = world.GetWorld().Find("MonitorText")->GetComponent<engine::Text>();
  const engine::Transform& t = text->GetTransform();
  const float half = text->FontSize() / 2.0f;
  // Projects two points one font size apart through the text's transform and onto the screen, so
  // scale and camera distance both count. With a font size of 24 the points are at 12 and -12; if
  // they land at 410 and 390 pixels, the height is 20 and passes.
  const float lineHeight = ScreenPoint(t.TransformPoint({0, half, 0})).y -
                           ScreenPoint(t.TransformPoint({0, -half, 0})).y;
  EXPECT_GE(lineHeight, 18.0f) << "screen pixels";
}

using FirstMixSceneTest = LabSceneTest;

// This suite has no SetUp of its own that completes the tutorials, so the scene opens with the
// first mix still guided.
TEST_F(FirstMixSceneTest, DuringTheFirstMixTheClearControlStaysAwayAndSlotsKeepTheirIngradient) {
  OpenLab();
  world.StepSeconds(0.6f);  // the tutorial's dialog fades in over the blocker
  SelectPair("fangs", "fire");
  EXPECT_TRUE(ControlShown("MixButton"));
  EXPECT_FALSE(ControlShown("ClearButton"));
  TapSlot(0);
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "fangs");
}

// The settings panel opened and closed over one ingredient, then everything the player can try:
// at every frame the finger points at an ingredient still on the belt or at a MIX that is there.
TEST_F(FirstMixSceneTest, TheFirstMixFingerOnlyEverPointsAtWhatCanBePressed) {
  OpenLab();
  world.StepSeconds(0.6f);  // the tutorial's dialog fades in over the blocker
  auto finger = [&](const std::string& id) {
    engine::Transform* f = Find(id)->ItemParent()->Find("Finger");
    return f && f->GetGameObject().ActiveInHierarchy();
  };
  auto mixFinger = [&] {
    engine::GameObject* f = world.GetWorld().Find("TutorialCanvas/MixFinger");
    return f && f->ActiveInHierarchy();
  };
  // What is wrong with the fingers now, if anything.
  auto fault = [&]() -> std::string {
    const bool fangs = finger("fangs"), fire = finger("fire"), mix = mixFinger();
    // Each bool adds 0 or 1, so the sum is the number of fingers shown: fangs and MIX together
    // give 2 and are reported. No finger at all is allowed, as happens while things move.
    if (fangs + fire + mix > 1) return "more than one finger";
    if (fangs && Find("fangs")->IsSelected()) return "the fangs finger over a slot";
    if (fire && Find("fire")->IsSelected()) return "the fire finger over a slot";
    if (mix && !ControlShown("MixButton")) return "the mix finger over nothing";
    return "";
  };
  auto stepChecking = [&](float seconds) {
    for (float t = 0; t < seconds; t += engine::testing::TestWorld::kDefaultFrameTime) {
      // Tests the state before each step, so the frame right after a tap is covered too. The first
      // fault ends this stretch with one report instead of one per frame, but the test itself goes
      // on.
      if (const std::string f = fault(); !f.empty()) {
        ADD_FAILURE() << f << " (" << world.GetTime().UnscaledTime() << " s)";
        return;
      }
      world.Step(1);
    }
  };

  ASSERT_TRUE(finger("fangs"));
  TapIngradient("fangs");
  stepChecking(SETTLE_TIME);
  EXPECT_TRUE(finger("fire"));
  TapButton("SettingsButton");
  stepChecking(0.6f);
  TapButton("CloseButton");
  stepChecking(0.6f);
  EXPECT_FALSE(ControlShown("ClearButton")) << "nothing is sent back during the first mix";
  // Taps the control although it is hidden; the fangs must still be in their slot afterwards.
  TapButton("ClearButton");
  stepChecking(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "fangs");

  TapIngradient("fire");
  stepChecking(SETTLE_TIME);
  EXPECT_EQ(Slot(1), "fire");
  EXPECT_TRUE(mixFinger());
  TapButton("MixButton");
  EXPECT_FALSE(finger("fangs") || finger("fire") || mixFinger());
}

// A later visit while the first mix is still the tutorial's (its level was left before the
// result): the pair's hologram shows beside the dialog, not behind it.
TEST_F(FirstMixSceneTest, TheHologramOfAMonsterMadeBeforeStandsClearOfTheDialog) {
  MonstersDB::Current().monsters()[0].SetIsOpened(true);  // the Dragon: fangs + fire
  OpenLab();
  world.StepSeconds(0.6f);
  SelectPair("fangs", "fire");
  // Fatal on purpose: without the hologram on show, the rectangles compared below would prove
  // nothing.
  ASSERT_EQ(mixer->CurrentHologram(), 0);
  engine::GameObject* dialog = world.GetWorld().Find("TutorialCanvas/TutorialDialog");
  ASSERT_TRUE(dialog && dialog->ActiveInHierarchy());
  const ScreenRect hologram = OnScreen(*anim->Holograms()[0]);
  const ScreenRect panel = OnScreen(*dialog->GetComponent<engine::RectTransform>());
  EXPECT_FALSE(hologram.Overlaps(panel)) << "hologram " << hologram << ", dialog " << panel;
}

}  // namespace

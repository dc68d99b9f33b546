// The panel as the laboratory carries it: its settings button opens it over a pair in the slots.

#include "../laboratory/lab_scene_fixture.h"
#include "game/core/device/settings.h"

namespace {

using SettingsInLaboratoryTest = LabSceneTest;

TEST_F(SettingsInLaboratoryTest, OpeningOverAPairHidesTheMixersControlsAndClosingBringsThemBack) {
  CompleteTutorials();  // a returning player: no tutorial holds the mixer
  OpenLab();
  auto panels = world.GetWorld().FindObjectsOfType<Core::Tools::Settings>(true);
  ASSERT_EQ(panels.size(), 1u) << "the laboratory carries one settings panel";
  Core::Tools::Settings& panel = *panels.front();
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

}  // namespace

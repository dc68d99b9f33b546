// The panel as the laboratory carries it: its settings button opens it over a pair in the slots.

#include "../laboratory/lab_scene_fixture.h"
#include "engine/ui/button.h"
#include "game/core/device/settings.h"
#include "scenes/prefabs/settings_panel_prefab.h"

namespace {

using SettingsInLaboratoryTest = LabSceneTest;

TEST_F(SettingsInLaboratoryTest, OpeningOverAPairHidesTheMixersControlsAndClosingBringsThemBack) {
  OpenLab();
  auto* gear = world.GetWorld().Find("SettingsButton")->GetComponent<engine::Button>();
  ASSERT_NE(gear, nullptr);
  Core::Tools::Settings& panel = Scenes::AddSettingsPanel(*scenes->ActiveScene(), *mixer, *gear);
  world.Step();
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

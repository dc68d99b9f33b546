#include <gtest/gtest.h>

#include "lab_scene_fixture.h"

namespace {

class MixerSceneTest : public LabSceneTest {
 protected:
  void SetUp() override {
    CompleteTutorials();
    OpenLab();
  }
};

TEST_F(MixerSceneTest, TappedIngradientsFillTheSlotsLeftThenRight) {
  EXPECT_EQ(Monitor(), "CHOOSE INGREDIENT");
  TapIngradient("fangs");
  world.StepSeconds(1.2f);
  EXPECT_EQ(Slot(0), "fangs");
  EXPECT_EQ(Monitor(), "SECOND INGREDIENT");
  TapIngradient("fire");
  world.StepSeconds(1.2f);
  EXPECT_EQ(Slot(1), "fire");
  EXPECT_TRUE(mixer->IsShowedUI());
}

}  // namespace

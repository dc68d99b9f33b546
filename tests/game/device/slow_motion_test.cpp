#include "game/core/device/slow_motion.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/tween/tween_subsystem.h"

namespace {

using Core::Tools::SlowMotion;

class SlowMotionTest : public ::testing::Test {
 protected:
  SlowMotionTest() : slowMotion(world.CreateWith<SlowMotion>("SlowMotion")) {
    engine::TweenSubsystem::Install(world.GetWorld());
  }

  float Scale() { return world.GetTime().TimeScale(); }

  // Real seconds from now until the time scale first reaches the slow value.
  float StepUntilSlow() {
    float waited = 0;
    while (Scale() > SlowMotion::SLOW_TIME_SCALE + 1e-4f && waited < 5) {
      world.Step();
      waited += engine::testing::TestWorld::kDefaultFrameTime;
    }
    return waited;
  }

  engine::testing::TestWorld world;
  SlowMotion& slowMotion;
};

TEST_F(SlowMotionTest, SlowsDownHoldsOnRealTimeAndComesBack) {
  slowMotion.DOSlowMotion();
  const float down = StepUntilSlow();
  // 0.15 s of game time passes more slowly as the scale falls: more than 0.15 s of real time.
  EXPECT_GT(down, SlowMotion::SLOW_DOWN_SECONDS);
  EXPECT_LT(down, 0.5f);
  EXPECT_NEAR(world.GetTime().FixedDeltaTime(), 0.35f * 0.016f, 1e-5f);

  world.StepSeconds(0.5f);  // the hold is real time: 0.55 s whatever the scale
  EXPECT_FLOAT_EQ(Scale(), SlowMotion::SLOW_TIME_SCALE);
  world.StepSeconds(0.1f);
  EXPECT_GT(Scale(), SlowMotion::SLOW_TIME_SCALE);
  EXPECT_NEAR(world.GetTime().FixedDeltaTime(), Scale() * 0.016f, 1e-5f);

  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.GetTime().FixedDeltaTime(), 0.016f);
  EXPECT_FALSE(slowMotion.IsRunning());
}

TEST_F(SlowMotionTest, TwoChestsInARowKeepTheGameSlowUntilTheSecondHoldEnds) {
  slowMotion.DOSlowMotion();
  StepUntilSlow();
  world.StepSeconds(0.4f);  // inside the first hold
  slowMotion.DOSlowMotion();
  // The second slow-down runs from 0.35 to 0.35 over 0.15 s of game time (about 0.43 s of real
  // time at 0.35), then holds for 0.55 s: the game stays slow for about 0.98 s in all, although
  // the first hold would have ended after 0.15 s.
  world.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(Scale(), SlowMotion::SLOW_TIME_SCALE);
  world.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Scale(), SlowMotion::SLOW_TIME_SCALE);
  world.StepSeconds(0.2f);
  EXPECT_GT(Scale(), SlowMotion::SLOW_TIME_SCALE);
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(SlowMotionTest, TimeComesBackEvenIfTheComponentGoes) {
  slowMotion.DOSlowMotion();
  StepUntilSlow();
  engine::Destroy(slowMotion.GetGameObject());
  world.StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace

/*
 * Steps a test world three frames and checks its counter.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

TEST(Smoke, Steps) {
  engine::testing::TestWorld w;
  w.Step(3);
  EXPECT_EQ(w.GetTime().FrameCount(), 3);
}

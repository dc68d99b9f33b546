#pragma once

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/tween/tween_subsystem.h"

namespace tween_test {

// A test world that runs tweens. Frames are 0.05 s unless a test says otherwise, so that times
// in the tests are whole frames.
class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  TweenTest() { tweens_ = &engine::TweenSubsystem::Install(w_.GetWorld()); }

  void Step(int frames = 1, float frameTime = kFrame) { w_.Step(frames, frameTime); }
  engine::Transform& Make(const char* name = "object") { return w_.Create(name).GetTransform(); }
  long Frame() { return static_cast<long>(w_.GetTime().FrameCount()); }

  engine::testing::TestWorld w_;
  engine::TweenSubsystem* tweens_ = nullptr;
};

}  // namespace tween_test

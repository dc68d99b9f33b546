/*
 * Checks that a star can be held at either end of its show animation, can play it from the start,
 * and logs an error when it has no animation. The fixture wires the speed of "Show" to the
 * "TimeScale" parameter, and the tests read the result as the star's scale after stepping the
 * world.
 */
#include "game/progress/star.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/testing/test_world.h"

namespace {

// A star whose "Show" grows it from scale 0 to 1 over one second.
class StarTest : public ::testing::Test {
 protected:
  StarTest() {
    world.GetWorld().AddSubsystem<engine::AnimationSystem>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddFloat("TimeScale", 1.0f);
    controller->AddState("Idle", 0.0f);
    // The curve is linear over one second, so the scale equals the seconds played.
    controller->AddState("Show", 1.0f)
        .AddTrack(engine::AnimationTrack::UniformScale(engine::AnimationCurve::Linear(0, 0, 1, 1)));
    controller->SetSpeedParameter("Show", "TimeScale");
    engine::GameObject& object = world.Create("Star");
    animator = &object.AddComponent<engine::Animator>(controller);
    star = &object.AddComponent<Star>(*animator);
  }

  float Scale() const { return star->GetTransform().LocalScale().x; }

  engine::testing::TestWorld world;
  engine::Animator* animator = nullptr;
  Star* star = nullptr;
};

TEST_F(StarTest, SetActiveHoldsTheEndOrTheStartOfTheShow) {
  // Playing from the start would reach only 0.5 after this half second, so a scale of 1 shows that
  // the star went straight to the end.
  star->SetActive(true);
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(animator->IsInState("Show"));

  star->SetActive(false);
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);  // held at the start instead of playing on
  EXPECT_EQ(animator->GetFloat("TimeScale"), 0.0f);
}

TEST_F(StarTest, PlayShowRunsTheShowFromItsStart) {
  // Leaves the speed at 0, so PlayShow() has to set it running again as well as rewind.
  star->SetActive(false);
  star->PlayShow();
  world.StepSeconds(0.5f);
  EXPECT_NEAR(Scale(), 0.5f, 0.05f);
  // 0.5 + 0.6 = 1.1 seconds is past the end, where the scale stays at 1.
  world.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST(StarWithoutAnimationTest, ReportsInsteadOfCrashing) {
  engine::testing::TestWorld world;
  Star& star = world.CreateWith<Star>("Lonely");
  star.PlayShow();
  star.SetActive(true);
  EXPECT_TRUE(world.Log().ContainsError("\"Lonely\" has no show animation"));
}

}  // namespace

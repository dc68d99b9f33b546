/*
 * Checks fixed steps, capped and scaled frame time, routines, events, curves and replayable random
 * numbers. The time and routine cases each build their own TestWorld and advance its frames by
 * hand; where a component is attached, it counts calls or records text marks that show how far a
 * routine has got. The other cases need no world and call the event, curve or random functions
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct FixedCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct FixedCase {
  float frameTime;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, RunAsManyTimesAsTheAccumulatorAllows) {
  TestWorld w;
  auto& counter = w.CreateWith<FixedCounter>("c");
  w.Step(GetParam().frames, GetParam().frameTime);
  EXPECT_EQ(counter.steps, GetParam().expectedSteps);
}

// The expected counts fit a fixed step of 0.016 s. Leftover time carries over: at 0.040 s, two
// frames make 0.080 s and five steps, so four frames make ten. The last case is cut to 1/3 s,
// which holds 20.8 steps, so 20 run instead of 62.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(FixedCase{0.016f, 10, 10},   // one per frame
                                           FixedCase{0.008f, 10, 5},    // every other frame
                                           FixedCase{0.040f, 4, 10},    // 2.5 per frame
                                           FixedCase{1.000f, 1, 20}));  // capped at 1/3 s

TEST(Time, FrameTimeIsCappedAndScaled) {
  TestWorld w;
  w.GetTime().SetTimeScale(0.5f);
  // The cap comes before the scale. Scaling first would turn 2 s into 1 s, still above the cap,
  // and DeltaTime would be the full maximum instead of half.
  w.Step(1, 2.0f);
  EXPECT_FLOAT_EQ(w.GetTime().UnscaledDeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(w.GetTime().DeltaTime(), Time::kMaximumDeltaTime * 0.5f);
}

struct Waiter : Component {
  std::vector<std::string> marks;
  Routine Scaled() {
    co_await WaitForSeconds{0.5f};
    marks.push_back("scaled");
  }
  Routine Real() {
    co_await WaitForSecondsRealtime{0.5f};
    marks.push_back("real");
  }
};

TEST(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  TestWorld w;
  auto& waiter = w.CreateWith<Waiter>("w");
  w.Step();
  waiter.StartRoutine(waiter.Scaled());
  waiter.StartRoutine(waiter.Real());
  w.GetTime().SetTimeScale(0.0f);
  w.StepSeconds(1.0f);
  EXPECT_EQ(waiter.marks, std::vector<std::string>{"real"});
  w.GetTime().SetTimeScale(1.0f);
  // The frozen second counted for nothing, so the scaled wait still needs its whole 0.5 s; the
  // extra 0.02 s leaves room for frame rounding.
  w.StepSeconds(0.52f);
  EXPECT_EQ(waiter.marks, (std::vector<std::string>{"real", "scaled"}));
}

struct Sequencer : Component {
  std::vector<std::string> marks;
  bool flag = false;
  Routine Inner() {
    marks.push_back("inner start");
    co_await NextFrame{};
    marks.push_back("inner end");
  }
  Routine Outer() {
    marks.push_back("outer start");
    co_await Inner();
    marks.push_back("after inner");
    co_await WaitUntil{[this] { return flag; }};
    marks.push_back("flag seen");
    co_await WaitForFixedUpdate{};
    marks.push_back("fixed");
  }
  Routine Forever() {
    for (;;) {
      marks.push_back("tick");
      co_await NextFrame{};
    }
  }
};

TEST(Routines, NestedRoutinesAndConditionsResumeInOrder) {
  TestWorld w;
  auto& s = w.CreateWith<Sequencer>("s");
  w.Step();
  RoutineHandle h = s.StartRoutine(s.Outer());
  EXPECT_EQ(s.marks, (std::vector<std::string>{"outer start", "inner start"}))
      << "a routine runs at once up to its first wait";
  w.Step();
  EXPECT_EQ(s.marks.back(), "after inner");
  w.Step(3);
  EXPECT_EQ(s.marks.back(), "after inner");
  s.flag = true;
  // This frame sees the flag, but the wait for a fixed update that follows is not met until the
  // next Step, so the handle still reports running.
  w.Step();
  EXPECT_EQ(s.marks.back(), "flag seen");
  EXPECT_TRUE(h.IsRunning());
  w.Step();
  EXPECT_EQ(s.marks.back(), "fixed");
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, StopWhenTheComponentIsDisabledOrDestroyed) {
  TestWorld w;
  auto& s = w.CreateWith<Sequencer>("s");
  w.Step();
  RoutineHandle h = s.StartRoutine(s.Forever());
  w.Step(2);
  std::size_t ticks = s.marks.size();
  s.SetEnabled(false);
  EXPECT_FALSE(h.IsRunning());
  w.Step(3);
  EXPECT_EQ(s.marks.size(), ticks);

  s.SetEnabled(true);
  RoutineHandle again = s.StartRoutine(s.Forever());
  EXPECT_TRUE(again.IsRunning());
  // The effect of Destroy is read after a Step, and the running count then shows that neither this
  // routine nor the earlier one is left behind.
  Destroy(s.GetGameObject());
  w.Step();
  EXPECT_FALSE(again.IsRunning());
  EXPECT_EQ(w.GetWorld().Routines().RunningCount(), 0u);
}

TEST(Routines, RefusedOnAnInactiveComponent) {
  TestWorld w;
  auto& s = w.CreateWith<Sequencer>("s");
  s.GetGameObject().SetActive(false);
  RoutineHandle h = s.StartRoutine(s.Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(w.Log().ContainsError("inactive"));
}

TEST(Events, UnsubscribingDuringARaiseIsSafe) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference; the second Subscribe
  // fills it in before Raise runs that handler.
  EventToken second;
  EventToken first = event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);  // a later handler, removed mid-raise: skipped
    event.Subscribe([&](int) { calls.push_back("added"); });
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Subscribe([&](int) {
    calls.push_back("third");
    event.Unsubscribe(first);  // removes the handler that is already done
  });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
  calls.clear();
  // The handler added during the first raise now gets its first call. The third handler
  // unsubscribes the first one again, and that used-up token must not remove anyone else.
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
  EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Curves, HermiteKeysAndClamping) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(5), 4);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With flat tangents at both ends the curve is 3t² - 2t³, which gives 0.028 at 0.1.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat tangents start slowly
  AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(bump.Evaluate(0.75f), 0.5f);
}

TEST(RandomSource, RangesAndReplay) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // max exclusive
    first.push_back(v);
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
    ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    // The replay makes the same four draws in the same order. Leaving out the ones whose results
    // are ignored would shift the integers that follow.
    ASSERT_EQ(Random::Range(0, 3), first[i]);
    Random::Range(1.0f, 2.0f);
    Random::InsideUnitSphere();
    Random::OnUnitSphere();
  }
}

}  // namespace

/*
 * Checks the life of single tweens: when they start, which value they hold after a given time, how
 * they end, and what their handles say afterwards. Tweens are made through free functions that
 * take no world, apart from TimeScale, and are then advanced by stepping a TestWorld on which the
 * tween subsystem was installed. Most expected numbers follow from the frame time of 0.05 s, so 10
 * frames are half a second. Handles may be used after their tween, target or world has gone, and
 * then read as inactive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

using namespace engine;
using engine::testing::TestWorld;
using tween_test::TweenTest;

namespace {

struct Probe : Component {};

// ---- reaching the end ----

struct EndCase {
  float frameTime;
  // The first frame, counted from 1, whose end lies at or past the tween's 0.5 s.
  int completingFrame;
};

class MoveEnd : public ::testing::TestWithParam<EndCase> {};

// The end value is compared exactly, because stepping from 0.1 by a rounded difference could miss
// 0.7 by a last digit. The further steps make sure that the ended tween neither completes again
// nor writes again.
TEST_P(MoveEnd, ReachesTheExactEndValueOnTheCompletingFrame) {
  TestWorld w;
  TweenSubsystem::Install(w.GetWorld());
  Transform& t = w.Create("panel").GetTransform();
  t.SetLocalPosition({0.1f, 2, 3});
  int completions = 0;
  std::int64_t completedOn = -1;
  Tween move = tween::LocalMoveX(t, 0.7f, 0.5f).OnComplete([&] {
    ++completions;
    completedOn = w.GetTime().FrameCount();
  });

  const EndCase& c = GetParam();
  w.Step(c.completingFrame - 1, c.frameTime);
  EXPECT_LT(t.LocalPosition().x, 0.7f);
  EXPECT_TRUE(move.IsActive());
  w.Step(1, c.frameTime);
  EXPECT_EQ(t.LocalPosition().x, 0.7f);
  EXPECT_EQ(t.LocalPosition().y, 2.0f);
  EXPECT_EQ(completedOn, c.completingFrame);
  EXPECT_FALSE(move.IsActive());
  w.Step(5, c.frameTime);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.LocalPosition().x, 0.7f);
}

// At 0.016 s, 31 frames make 0.496 s, which is just short, and frame 32 reaches 0.512 s. At 0.3 s
// the second frame overshoots to 0.6 s and must still land on the end value.
INSTANTIATE_TEST_SUITE_P(FrameTimes, MoveEnd,
                         ::testing::Values(EndCase{0.05f, 10}, EndCase{0.016f, 32},
                                           EndCase{0.3f, 2}));

TEST_F(TweenTest, ValueFollowsTheDefaultEaseAndTheElapsedTimeAlone) {
  Transform& t = Make();
  tween::LocalMoveX(t, 1.0f, 0.5f);
  Step(5);  // half the time: out-quad gives three quarters of the way
  EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-5f);

  // The same elapsed time in other frames gives the same value.
  TestWorld other;
  TweenSubsystem::Install(other.GetWorld());
  Transform& u = other.Create("u").GetTransform();
  tween::LocalMoveX(u, 1.0f, 0.5f);
  // 0.1 + 2 * 0.075 = 0.25 s, the same as five frames of 0.05 s.
  other.Step(1, 0.1f);
  other.Step(2, 0.075f);
  EXPECT_NEAR(u.LocalPosition().x, t.LocalPosition().x, 1e-6f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItStartsAndFromAppliesAtOnce) {
  Transform& t = Make();
  int starts = 0;
  tween::LocalMoveX(t, 10.0f, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  Step(3);  // still waiting
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  // Moved during the delay to show that the start is read when the delay is over: 4 + 0.1 * (10 -
  // 4) = 4.6. A start read at creation would give 1.
  t.SetLocalPosition({4, 0, 0});
  Step(2);  // 0.05 s after the start: a tenth of the way from 4
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(t.LocalPosition().x, 4.6f, 1e-4f);

  Transform& panel = Make("panel");
  // From writes its value straight away, even though a delay follows. Delay and run together last
  // 0.8 s, which is 16 frames.
  tween::LocalMoveY(panel, 0.0f, 0.5f).From(2000.0f).SetDelay(0.3f);
  EXPECT_EQ(panel.LocalPosition().y, 2000.0f);
  Step(16);
  EXPECT_EQ(panel.LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, RelativeAndSpeedBasedTweens) {
  Transform& t = Make();
  t.SetLocalPosition({1, 0, 0});
  // +2 at 4 units per second: half a second.
  Tween move = tween::LocalMoveX(t, 2.0f, 4.0f).SetRelative().SetSpeedBased().SetEase(Ease::Linear);
  Step(5);
  EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-4f);
  // The duration now reads in seconds, although the tween was given a speed of 4 in its place.
  EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
  Step(5);
  EXPECT_EQ(t.LocalPosition().x, 3.0f);
  EXPECT_FALSE(move.IsActive());
}

// ---- loops ----

struct LoopCase {
  LoopType type;
  int loops;
  int frames;  // of 0.05 s, on a one-second tween
  float expected;
  bool active;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, PassesRestartOrRunBack) {
  const LoopCase& c = GetParam();
  float value = -1;
  Tween loop = tween::Value([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(c.loops, c.type);
  Step(c.frames);
  EXPECT_NEAR(value, c.expected, 1e-4f);
  EXPECT_EQ(loop.IsActive(), c.active);
}

// Restart jumps back to 0 for each pass, so 1.25 s reads 0.25, while Yoyo is on its way back and
// reads 0.75. An even number of Yoyo passes ends at the start value and an odd number at the end
// value. The endless case stands at 11.25 s: eleven passes are done and the twelfth runs back.
INSTANTIATE_TEST_SUITE_P(Cases, Loops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 25, 0.25f, true},
                                           LoopCase{LoopType::Restart, 3, 60, 1.0f, false},
                                           LoopCase{LoopType::Yoyo, 2, 25, 0.75f, true},
                                           LoopCase{LoopType::Yoyo, 2, 40, 0.0f, false},
                                           LoopCase{LoopType::Yoyo, 3, 60, 1.0f, false},
                                           LoopCase{LoopType::Yoyo, kInfiniteLoops, 225, 0.75f,
                                                    true}));

// ---- time ----

TEST_F(TweenTest, SlowMotionStretchesScaledTweensButNotRealTimeDelayedCalls) {
  w_.GetTime().SetTimeScale(0.35f);
  float scaled = 0, unscaled = 0;
  tween::Value([&](float v) { scaled = v; }, 0.0f, 1.0f, 0.35f).SetEase(Ease::Linear);
  tween::Value([&](float v) { unscaled = v; }, 0.0f, 1.0f, 0.5f)
      .SetEase(Ease::Linear)
      .SetUnscaled();
  std::int64_t realFired = -1, scaledFired = -1;
  tween::DelayedCall(0.5f, [&] { realFired = Frame(); });
  tween::DelayedCallScaled(0.5f, [&] { scaledFired = Frame(); });

  // The same ten frames are only 0.5 * 0.35 = 0.175 s of scaled time, which is half of the scaled
  // tween's 0.35 s.
  Step(10);  // half a second of real time
  EXPECT_EQ(realFired, 10);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
  EXPECT_EQ(scaledFired, -1);
  Step(10);
  EXPECT_EQ(scaled, 1.0f);
  EXPECT_EQ(scaledFired, -1);
  w_.GetTime().SetTimeScale(1.0f);
  Step(3);  // 0.35 + 0.15 scaled seconds
  EXPECT_EQ(scaledFired, 23);
}

TEST_F(TweenTest, TimeScaleTweenSetsTheWorldsTimeScale) {
  std::vector<float> steps;
  tween::TimeScale(w_.GetWorld(), 0.35f, 0.15f).SetEase(Ease::InSine).OnUpdate([&] {
    steps.push_back(w_.GetTime().TimeScale());
  });
  Step(20);
  EXPECT_EQ(w_.GetTime().TimeScale(), 0.35f);
  ASSERT_GE(steps.size(), 3u);
  // The first recorded value is already below 1, so OnUpdate runs after the new value has been
  // written.
  EXPECT_LT(steps.front(), 1.0f);
  EXPECT_EQ(steps.back(), 0.35f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingWithTheNextFrame) {
  struct Starter : Component {
    std::int64_t fired = -1;
    void Start() override {
      // The target ties the call to this component, whose pointer the callback holds. The 0.1 s
      // are counted from frame 2 and end in frame 3; if frame 1 counted as well, the call would
      // come in frame 2.
      tween::DelayedCall(0.1f, [this] { fired = GetTime().FrameCount(); }).SetTarget(*this);
    }
  };
  auto& starter = w_.CreateWith<Starter>("starter");
  Step(1);  // Start runs in frame 1
  Step(2);
  EXPECT_EQ(starter.fired, 3);
}

// ---- control ----

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompletionJumpsToTheEnd) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int aDone = 0, bDone = 0;
  Tween ta = tween::LocalMoveX(a, 1.0f, 1.0f).OnComplete([&] { ++aDone; });
  Tween tb = tween::LocalMoveX(b, 1.0f, 1.0f).OnComplete([&] { ++bDone; });
  Step(4);
  const float aWas = a.LocalPosition().x;
  // A plain Kill leaves the value where it is and skips OnComplete. Kill(true) writes the end
  // value and runs OnComplete at once, before the next step.
  ta.Kill();
  tb.Kill(true);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(b.LocalPosition().x, 1.0f);
  Step(30);
  EXPECT_EQ(a.LocalPosition().x, aWas);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);

  int calls = 0;
  Tween cancelled = tween::DelayedCall(0.2f, [&] { ++calls; });
  // The two calls add different amounts, so the total tells which one ran: 10 means only the
  // hurried one.
  Tween hurried = tween::DelayedCall(0.2f, [&] { calls += 10; });
  cancelled.Kill();
  hurried.Kill(true);
  EXPECT_EQ(calls, 10);
  Step(10);
  EXPECT_EQ(calls, 10);
}

TEST_F(TweenTest, CompleteDuringTheDelayStartsThenEnds) {
  Transform& t = Make();
  std::vector<std::string> events;
  Tween grow = tween::Scale(t, 2.0f, 0.5f)
                   .SetDelay(1.0f)
                   .OnStart([&] { events.push_back("start"); })
                   .OnComplete([&] { events.push_back("complete"); });
  Step(2);
  // Only 0.1 s of the 1 s delay have passed, yet OnStart still has to run before OnComplete.
  grow.Complete();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  EXPECT_EQ(t.LocalScale(), Vector3(2.0f));
  grow.Complete();  // already gone
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, PauseHoldsTheClockAndPlayResumesIt) {
  float value = 0;
  Tween tw = tween::Value([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
  Step(4);
  tw.Pause();
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(tw.IsPlaying());
  // The half second spent paused does not count: 0.2 s before it and 0.1 s after it give 0.3.
  Step(10);
  EXPECT_NEAR(value, 0.2f, 1e-5f);
  tw.Play();
  EXPECT_TRUE(tw.IsPlaying());
  Step(2);
  EXPECT_NEAR(value, 0.3f, 1e-5f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  tween::LocalMoveX(a, 1.0f, 1.0f);
  tween::Scale(a, 3.0f, 1.0f);
  tween::LocalMoveX(b, 1.0f, 1.0f);
  Step(2);
  EXPECT_TRUE(tween::IsTweening(a));
  // Kill returns how many tweens it ended, here the move and the scale of the same transform.
  EXPECT_EQ(tween::Kill(a), 2);
  EXPECT_FALSE(tween::IsTweening(a));
  EXPECT_TRUE(tween::IsTweening(b));
  const Vector3 held = a.LocalPosition();
  Step(4);
  EXPECT_EQ(a.LocalPosition(), held);
  EXPECT_GT(b.LocalPosition().x, held.x);
  EXPECT_EQ(tween::Kill(b, true), 1);
  EXPECT_EQ(b.LocalPosition().x, 1.0f);
  EXPECT_EQ(tweens_->ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsWithoutTouchingIt) {
  auto& probe = w_.CreateWith<Probe>("probe");
  Transform& mover = Make("mover");
  int writes = 0, completions = 0;
  Tween bound =
      tween::Value([&](float) { ++writes; }, 0.0f, 1.0f, 1.0f).SetTarget(probe).OnComplete([&] {
        ++completions;
      });
  Tween move = tween::LocalMoveX(mover, 5.0f, 1.0f).OnComplete([&] { ++completions; });
  Step(2);
  EXPECT_EQ(writes, 2);
  Destroy(probe.GetGameObject());
  Destroy(mover.GetGameObject());
  Step(1);  // the objects go at the end of this frame
  // Read only after the frame in which the objects go, so a write during that frame is not held
  // against the tween.
  const int before = writes;
  EXPECT_FALSE(bound.IsActive());
  EXPECT_FALSE(move.IsActive());
  Step(30);
  EXPECT_EQ(writes, before);
  EXPECT_EQ(completions, 0);
  bound.Kill(true);  // nothing left to complete
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens_->ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillCompleteOrStartTweens) {
  float a = 0, b = 0;
  // Declared before the tween is made, because the callback reaches the handle by reference.
  Tween ta;
  ta = tween::Value([&](float v) { a = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    if (a > 0.15f) ta.Kill();
  });
  Tween tb;
  tb = tween::Value([&](float v) { b = v; }, 0.0f, 1.0f, 1.0f).OnUpdate([&] { tb.Complete(); });
  std::int64_t chainedOn = -1;
  // The outer call fires in frame 2. The inner one is made during that frame, counts from frame 3
  // and fires in frame 4.
  tween::DelayedCall(0.1f, [&] { tween::DelayedCall(0.1f, [&] { chainedOn = Frame(); }); });
  Step(10);
  EXPECT_NEAR(a, 0.2f, 1e-5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(chainedOn, 4);
}

TEST_F(TweenTest, EndedTweensLetGoOfWhatTheirCallbacksHold) {
  auto token = std::make_shared<int>(0);
  Tween self = tween::DelayedCall(0.1f, [] {});
  // The callback keeps a handle to the tween that owns the callback. Unless the tween drops its
  // callbacks when it ends, this circle would hold the token for good.
  self.OnComplete([self, token] {});  // the tween holds a handle to itself
  Step(3);
  EXPECT_FALSE(self.IsActive());
  // Only the local pointer is left; the copy inside the callback has been released.
  EXPECT_EQ(token.use_count(), 1);
}

TEST(TweenHandles, OutliveTheirWorldAndReadInactive) {
  // Both handles live outside the block so that they outlast the world.
  Tween inner;
  Sequence outer;
  {
    TestWorld w;
    TweenSubsystem::Install(w.GetWorld());
    inner = tween::DelayedCall(1.0f, [] {});
    outer = tween::NewSequence().Append(inner);
    w.Step(2);
    EXPECT_TRUE(inner.IsActive());
  }
  // With the sequence handle dropped as well, the inner handle has neither parent nor world left
  // and must still answer.
  outer.Reset();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FALSE(inner.IsPlaying());
  inner.Kill(true);
}

TEST(TweenWithoutSubsystem, LogsAnErrorAndStaysInactive) {
  TestWorld bare;
  bool ran = false;
  // A delay of zero would fire within the three steps if anything were running it.
  Tween call = tween::DelayedCall(0.0f, [&] { ran = true; });
  bare.Step(3);
  EXPECT_FALSE(call.IsActive());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(bare.Log().ContainsError("no tween subsystem"));
}

// ---- shortcuts ----

TEST_F(TweenTest, RotationsTurnTheShortestWayOrRunTheAngles) {
  Transform& t = Make();
  t.SetEulerAngles({0, 350, 0});
  tween::Rotate(t, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  Step(10);
  EXPECT_LT(math::Angle(t.Rotation(), math::Identity()), 0.01f);  // through 0, not 180

  Transform& spinner = Make("spinner");
  // Here the angles themselves are interpolated. By the shortest way, 360 degrees would be no turn
  // at all; this makes a full one and stands at 180 halfway.
  tween::LocalRotateEuler(spinner, Vector3(0, 360, 0), 1.0f).SetRelative().SetEase(Ease::Linear);
  Step(10);
  EXPECT_NEAR(spinner.LocalEulerAngles().y, 180.0f, 0.01f);
  Step(10);
  EXPECT_LT(math::Angle(spinner.LocalRotation(), math::Identity()), 0.01f);

  Transform& looker = Make("looker");
  looker.SetPosition({1, 0, 1});
  // The target lies straight along +X from the looker, so its forward vector must end up on the
  // right axis.
  tween::LookAt(looker, Vector3(5, 0, 1), 0.5f);
  Step(10);
  EXPECT_NEAR(glm::dot(looker.Forward(), math::kRight), 1.0f, 1e-4f);
}

TEST_F(TweenTest, KeyedCurveEasesTheWay) {
  Transform& t = Make();
  // The curve is at 1 from half time on, so the scale reaches 3 after ten frames and stays there
  // while the tween goes on.
  AnimationCurve fastThenHold({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  tween::Scale(t, Vector3(3, 3, 3), 1.0f).SetEase(fastThenHold);
  Step(10);
  EXPECT_NEAR(t.LocalScale().x, 3.0f, 1e-5f);
  Step(4);
  EXPECT_NEAR(t.LocalScale().y, 3.0f, 1e-5f);
}

TEST_F(TweenTest, WorldMoveOfAChildAndColourValues) {
  Transform& parent = Make("parent");
  parent.SetPosition({10, 0, 0});
  Transform& child = w_.Create("child", &parent).GetTransform();
  // Move works in world space: with the parent at x = 10, the child has to end at local x = -10.
  tween::Move(child, Vector3(0, 4, 0), 0.5f);
  Color colour = Color::White();
  tween::Value([&](Color c) { colour = c; }, Color::White(), Color::Clear(), 0.5f)
      .SetEase(Ease::Linear);
  Step(10);
  EXPECT_EQ(child.Position(), Vector3(0, 4, 0));
  EXPECT_EQ(child.LocalPosition(), Vector3(-10, 4, 0));
  EXPECT_EQ(colour, Color::Clear());
}

}  // namespace

/*
 * Checks how an animator plays a state machine: when cues fire, which transitions are taken, and
 * what pose the tracks apply. Each test fills a controller with states, cues, tracks, parameters
 * and transitions, and only then hands it to an Animator component. Time then moves either by
 * stepping the world, which drives the animator through the AnimationSystem, or by calling Advance
 * directly when a test needs one long step. Results are read back from the animator, from handlers
 * that record cue calls, from the animated objects, or from the world's error log.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/testing/test_world.h"

using engine::AnimationCue;
using engine::AnimationCurve;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;
using engine::testing::TestWorld;

namespace {

// Long enough to keep frame counts small: ten frames play one second of a state at normal speed.
constexpr float kFrame = 0.1f;

struct AnimatorTest : ::testing::Test {
  // The system has to be in the world before any Animator is added; the last test shows the error
  // logged without it.
  AnimatorTest() { world.GetWorld().AddSubsystem<engine::AnimationSystem>(); }

  Animator& Make(std::shared_ptr<AnimatorController> controller, std::string name = "animated") {
    return world.Create(std::move(name)).AddComponent<Animator>(std::move(controller));
  }

  TestWorld world;
};

// Records the world time of every cue call, by cue name.
struct CueLog {
  std::vector<std::pair<std::string, double>> calls;
  // The returned handler keeps the address of this log and of the world, so both must outlive the
  // last frame that can fire the cue.
  AnimationCue::Handler Handler(TestWorld& world) {
    return [this, &world](GameObject&, const AnimationCue& cue) {
      calls.emplace_back(cue.name, world.GetTime().ScaledTime());
    };
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c.first == name ? 1 : 0;
    return n;
  }
};

struct CueCase {
  const char* title;
  bool loop;
  float cueTime;
  float seconds;  // played in frames of kFrame
  int expected;   // calls
};

class CuePasses : public AnimatorTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(CuePasses, FireOncePerPass) {
  const CueCase& c = GetParam();
  CueLog log;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Pulse", 1.0f, c.loop).AddCue(c.cueTime, "cue", log.Handler(world));
  Make(controller);
  // Adding 0.5 rounds to the nearest whole frame. Without it, a quotient that lands just under 29
  // for 2.9 / 0.1 would be cut to 28 frames.
  world.Step(static_cast<int>(c.seconds / kFrame + 0.5f), kFrame);
  EXPECT_EQ(log.Count("cue"), c.expected) << c.title;
}

// In 3 s a looping one-second state reaches 0.55 at 0.55, 1.55 and 2.55, and its end at 1, 2 and
// 3. The cue at the start runs for 2.9 s only, giving passes at 0, 1 and 2, because a full 3 s
// would touch the start of a fourth.
INSTANTIATE_TEST_SUITE_P(
    Cases, CuePasses,
    ::testing::Values(
        CueCase{"looping, middle of the state, three passes", true, 0.55f, 3.0f, 3},
        CueCase{"looping, at the start, every pass begins with it", true, 0.0f, 2.9f, 3},
        CueCase{"looping, at the end of each pass", true, 1.0f, 3.0f, 3},
        CueCase{"one-shot, never again while it holds its pose", false, 0.55f, 5.0f, 1},
        CueCase{"one-shot, at its very end", false, 1.0f, 5.0f, 1},
        CueCase{"one-shot, not reached yet", false, 0.55f, 0.5f, 0}));

TEST_F(AnimatorTest, CueFiresInTheFrameThatReachesItsTimeWithItsArguments) {
  // Negative means not fired yet, as world time is never below zero here.
  double firedAt = -1;
  float argument = 0;
  GameObject* seen = nullptr;
  auto controller = std::make_shared<AnimatorController>();
  AnimationCue cue;
  cue.time = 0.35f;
  cue.name = "Charge";
  cue.floatArgument = 1.25f;
  cue.handler = [&](GameObject& animated, const AnimationCue& c) {
    firedAt = world.GetTime().ScaledTime();
    argument = c.floatArgument;
    seen = &animated;
  };
  controller->AddState("Upgrade", 2.0f).AddCue(cue);
  Animator& animator = Make(controller);
  std::vector<std::string> raised;
  // One cue is heard in two ways, through its own handler and through the animator's event; both
  // must receive it.
  animator.OnCue.Subscribe([&](const AnimationCue& c) { raised.push_back(c.name); });

  world.Step(3, kFrame);
  EXPECT_LT(firedAt, 0);
  world.Step(1, kFrame);  // 0.3 .. 0.4
  // The handler sees the time at the end of the frame that crosses the cue, 0.4, and not the cue's
  // own 0.35.
  EXPECT_NEAR(firedAt, 0.4, 1e-6);
  EXPECT_FLOAT_EQ(argument, 1.25f);
  EXPECT_EQ(seen, &animator.GetGameObject());
  EXPECT_EQ(raised, std::vector<std::string>{"Charge"});
}

TEST_F(AnimatorTest, ALongFrameFiresEachPassItCrosses) {
  CueLog log;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Spin", 0.5f, true).AddCue(0.25f, "tick", log.Handler(world));
  Animator& animator = Make(controller);
  animator.Advance(1.3f);  // passes at 0.25, 0.75, 1.25
  EXPECT_EQ(log.Count("tick"), 3);
  // A step of zero crosses nothing, so a cue already passed does not fire again.
  animator.Advance(0.0f);
  EXPECT_EQ(log.Count("tick"), 3);
}

TEST_F(AnimatorTest, TransitionsFollowParameters) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddBool("IsRun");
  controller->AddFloat("Power");
  controller->AddTrigger("Hide");
  controller->AddState("Idle", 1.0f, true);
  controller->AddState("Run", 1.0f, true);
  controller->AddState("Charged", 1.0f, true);
  controller->AddState("Hide", 0.5f);
  controller->AddState("Gone", 0.0f);
  controller->AddTransition("Idle", "Run").IfTrue("IsRun");
  controller->AddTransition("Run", "Idle").IfFalse("IsRun");
  controller->AddTransition("Idle", "Charged").IfGreater("Power", 0.5f);
  controller->AddTransition("Charged", "Idle").IfLess("Power", 0.5f);
  controller->AddAnyStateTransition("Hide").IfTrigger("Hide");
  // The exit time is a fraction of the state's length: 1.0 of "Hide" is 0.5 s.
  controller->AddTransition("Hide", "Gone").AtExitTime(1.0f);
  Animator& a = Make(controller);

  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Idle"));
  // Setting a parameter does not switch the state by itself; the transition is taken in the next
  // stepped frame, hence one step after each change.
  a.SetBool("IsRun", true);
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Run"));
  EXPECT_TRUE(a.GetBool("IsRun"));
  a.SetBool("IsRun", false);
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Idle"));

  a.SetFloat("Power", 0.5f);  // not greater
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Idle"));
  a.SetFloat("Power", 0.75f);
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Charged"));
  a.SetFloat("Power", 0.25f);
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Idle"));

  a.SetTrigger("Hide");
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Hide"));
  EXPECT_FALSE(a.GetBool("Hide")) << "taking the transition consumes the trigger";
  // Three more frames leave "Hide" short of 0.5 s even if the frame that entered it counts as
  // played; the two after them carry it past the end.
  world.Step(3, kFrame);
  EXPECT_TRUE(a.IsInState("Hide"));
  world.Step(2, kFrame);  // the end of "Hide" at 0.5 s
  EXPECT_TRUE(a.IsInState("Gone"));
}

TEST_F(AnimatorTest, ExitTimeHandsTheRestOfTheFrameToTheNextState) {
  CueLog log;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Intro", 1.0f).AddCue(1.0f, "introEnd", log.Handler(world));
  controller->AddState("Loop", 1.0f, true).AddCue(0.0f, "loopStart", log.Handler(world));
  controller->AddTransition("Intro", "Loop").AtExitTime(1.0f);
  Animator& a = Make(controller);
  // "Intro" uses 1.0 s and the remaining 0.25 s is played in "Loop" within the same call. The cue
  // at the very end of the first state and the one at the very start of the second both fire, once
  // each.
  a.Advance(1.25f);
  EXPECT_TRUE(a.IsInState("Loop"));
  EXPECT_NEAR(a.StateTime(), 0.25f, 1e-5f);
  EXPECT_EQ(log.Count("introEnd"), 1);
  EXPECT_EQ(log.Count("loopStart"), 1);
}

TEST_F(AnimatorTest, UnsetTriggerWaitsAndResetTriggerCancelsIt) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("Open");
  controller->AddState("Closed", 1.0f, true);
  controller->AddState("Open", 1.0f, true);
  controller->AddTransition("Closed", "Open").IfTrigger("Open");
  Animator& a = Make(controller);
  // No frame runs between the set and the reset, so the transition never sees the trigger.
  a.SetTrigger("Open");
  a.ResetTrigger("Open");
  world.Step(2, kFrame);
  EXPECT_TRUE(a.IsInState("Closed"));
}

// A star of the star bar: "Show" scales it up and fades it in; "TimeScale" scales playback.
std::shared_ptr<AnimatorController> StarController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddFloat("TimeScale", 1.0f);
  auto& show = controller->AddState("Show", 0.5f);
  // Linear takes a start time and value, then an end time and value: the scale goes from 0 at 0 s
  // to 1 at 0.5 s, the whole length of the state.
  show.AddTrack(AnimationTrack::UniformScale(AnimationCurve::Linear(0, 0, 0.5f, 1)));
  show.AddTrack(AnimationTrack::Float("Opacity", AnimationCurve::Linear(0, 0, 0.5f, 1)));
  // One curve per channel, in the order red, green, blue, alpha. Green falls from 0.5 to 0 and
  // alpha rises from 0 to 1, while red and blue are left without keys.
  show.AddTrack(AnimationTrack::Colour("Tint", {}, AnimationCurve::Linear(0, 0.5f, 0.5f, 0), {},
                                       AnimationCurve::Linear(0, 0, 0.5f, 1)));
  // The track acts on the child named "Glow" instead of the animated object, and only y has keys.
  show.AddTrack(
      AnimationTrack::Position({}, AnimationCurve::Linear(0, -1, 0.5f, 0), {}).At("Glow"));
  controller->SetSpeedParameter("Show", "TimeScale");
  return controller;
}

struct Opacity : engine::Component {
  // No curve in these tests yields -1, so finding it later proves that no track wrote here.
  float value = -1;
  engine::Color tint = engine::Color::Clear();
};

TEST_F(AnimatorTest, PlayFromANormalisedTimeAppliesThePoseAndSpeedZeroHoldsIt) {
  GameObject& star = world.Create("Star");
  GameObject& glow = world.Create("Glow", &star.GetTransform());
  glow.GetTransform().SetLocalPosition({3, 7, 5});
  star.AddComponent<Opacity>();
  Animator& a = star.AddComponent<Animator>(StarController());
  // A track carries only a name; the binding says what its value is written to. The setter works
  // on the target it is given and captures no object, so it can serve more than one.
  a.BindFloat("Opacity",
              [](GameObject& target, float v) { target.GetComponent<Opacity>()->value = v; });
  a.BindColor("Tint", [](GameObject& target, const engine::Color& c) {
    target.GetComponent<Opacity>()->tint = c;
  });

  a.SetFloat("TimeScale", 1.0f);
  // Play applies the pose at once: the values below are checked before any frame is stepped. The
  // 1.0 is a fraction of the length, so this is the end pose at 0.5 s.
  a.Play("Show", 1.0f);
  a.SetFloat("TimeScale", 0.0f);
  EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(star.GetComponent<Opacity>()->value, 1.0f);
  // Channels without keys read 1.
  EXPECT_EQ(star.GetComponent<Opacity>()->tint, engine::Color(1, 0, 1, 1));
  // Only the keyed axis of the child moves.
  EXPECT_EQ(glow.GetTransform().LocalPosition(), Vector3(3, 0, 5));
  // A full second passes, twice the state's length, yet the pose stays because the state's speed
  // parameter is 0.
  world.Step(10, kFrame);
  EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().y, 1.0f);

  a.SetFloat("TimeScale", 1.0f);
  a.Play("Show", 0.0f);
  a.SetFloat("TimeScale", 0.0f);
  world.Step(10, kFrame);
  EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().z, 0.0f);
  EXPECT_FLOAT_EQ(star.GetComponent<Opacity>()->value, 0.0f);
  EXPECT_EQ(star.GetComponent<Opacity>()->tint, engine::Color(1, 0.5f, 1, 0));

  a.SetFloat("TimeScale", 1.0f);
  // Without a time, Play starts from the beginning, so 0.2 s gives a scale of 0.2 / 0.5 = 0.4.
  a.Play("Show");
  world.Step(2, kFrame);  // 0.2 of 0.5 s
  EXPECT_NEAR(star.GetTransform().LocalScale().x, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesIt) {
  CueLog log;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Reveal", 1.0f).AddCue(0.5f, "GivePrize", log.Handler(world));
  Animator& a = Make(controller);
  a.SetSpeed(0.0f);
  world.Step(10, kFrame);
  EXPECT_EQ(a.StateTime(), 0.0f);
  a.SetSpeed(2.5f);
  // Two frames of 0.1 s at speed 2.5 make 0.5 s, exactly where the cue sits.
  world.Step(2, kFrame);  // 0.5 s of animation
  EXPECT_EQ(log.Count("GivePrize"), 1);
  EXPECT_NEAR(a.NormalizedTime(), 0.5f, 1e-5f);
  // A negative speed does not play backwards; the time stays where it was.
  a.SetSpeed(-1.0f);
  world.Step(1, kFrame);
  EXPECT_NEAR(a.NormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndEnablingStartsAfresh) {
  CueLog log;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddBool("IsFinished");
  controller->AddState("Countdown", 1.0f).AddCue(0.0f, "start", log.Handler(world));
  controller->AddState("Done", 1.0f);
  controller->AddTransition("Countdown", "Done").IfTrue("IsFinished");
  Animator& a = Make(controller);
  // Disabled before its first frame, so even the cue at time 0 has not fired: that cue belongs to
  // the first frame played, not to the creation of the component.
  a.SetEnabled(false);
  world.Step(5, kFrame);
  EXPECT_EQ(log.Count("start"), 0);

  a.SetEnabled(true);
  world.Step(3, kFrame);
  EXPECT_EQ(log.Count("start"), 1);
  a.SetBool("IsFinished", true);
  world.Step(1, kFrame);
  EXPECT_TRUE(a.IsInState("Done"));

  // Switching the object off and on returns the machine to its first state and its parameters to
  // their defaults, and the cue at 0 fires again on the next frame.
  a.GetGameObject().SetActive(false);
  a.GetGameObject().SetActive(true);
  EXPECT_TRUE(a.IsInState("Countdown"));
  EXPECT_FALSE(a.GetBool("IsFinished"));
  world.Step(1, kFrame);
  EXPECT_EQ(log.Count("start"), 2);

  // One frame has been played since the restart and two more follow, so 0.3 s must survive the
  // disabling that would otherwise reset it.
  a.SetKeepStateOnDisable(true);
  world.Step(2, kFrame);
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_NEAR(a.StateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, ACueThatChangesTheStateEndsTheOldStatesFrame) {
  CueLog log;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Hit", 1.0f)
      .AddCue(0.2f, "first", {})
      .AddCue(0.4f, "second", log.Handler(world));
  controller->AddState("Recover", 1.0f);
  Animator& a = Make(controller);
  a.OnCue.Subscribe([&](const AnimationCue& cue) {
    if (cue.name == "first") a.Play("Recover");
  });
  // The step would reach both cues, but the listener changes state at 0.2. The remaining 0.3 s is
  // dropped, so "second" stays silent and "Recover" stands at 0, unlike an exit-time transition,
  // which hands the rest on.
  a.Advance(0.5f);
  EXPECT_TRUE(a.IsInState("Recover"));
  EXPECT_EQ(log.Count("second"), 0);
  EXPECT_FLOAT_EQ(a.StateTime(), 0.0f);
}

TEST_F(AnimatorTest, ACopiedObjectsAnimatorDrivesTheCopy) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Grow", 1.0f)
      .AddTrack(AnimationTrack::Float("Opacity", AnimationCurve::Linear(0, 0, 1, 1)));
  GameObject& original = world.Create("Template");
  original.AddComponent<Opacity>();
  Animator& a = original.AddComponent<Animator>(controller);
  a.BindFloat("Opacity",
              [](GameObject& target, float v) { target.GetComponent<Opacity>()->value = v; });
  // Only the original was bound, so the copy must carry the binding over, and the setter must be
  // called with the copy as its target.
  GameObject& copy = engine::Instantiate(original);
  original.GetComponent<Animator>()->SetEnabled(false);
  world.Step(5, kFrame);
  EXPECT_NEAR(copy.GetComponent<Opacity>()->value, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(original.GetComponent<Opacity>()->value, -1.0f);
}

TEST_F(AnimatorTest, MistakesAreLoggedOnceAndChangeNothing) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddBool("IsRun");
  controller->AddState("Idle", 1.0f, true)
      .AddTrack(AnimationTrack::Float("Alpha", AnimationCurve::Linear(0, 0, 1, 1)));
  Animator& a = Make(controller, "Stickman");
  for (int i = 0; i < 3; ++i) a.SetBool("IsRunning", true);
  a.SetFloat("IsRun", 2.0f);
  a.Play("Dance");
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_FALSE(a.GetBool("IsRun"));
  auto errors = world.Log().Errors();
  // Three calls with the unknown name give one error; the float set on a bool and the unknown
  // state add one each.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"IsRunning\" does not exist"), std::string::npos);
  EXPECT_NE(errors[1].find("\"IsRun\" is not a float"), std::string::npos);
  EXPECT_NE(errors[2].find("state \"Dance\" not found"), std::string::npos);

  world.Step(3, kFrame);  // a track nobody bound is reported once the machine runs
  errors = world.Log().Errors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[3].find("nothing is bound to \"Alpha\""), std::string::npos);
}

// Uses no fixture, since AnimatorTest would install the very system that has to be absent. Adding
// the component is enough to log the error; no frame is stepped.
TEST(AnimatorWithoutSystem, SaysWhatIsMissing) {
  TestWorld world;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", 1.0f);
  world.Create("lonely").AddComponent<Animator>(controller);
  EXPECT_TRUE(world.Log().ContainsError("needs an AnimationSystem"));
}

}  // namespace

// Frame cost of 200 animators: each runs a small controller whose states move and scale the
// object along curves and fire cues, while the game flips a bool every few frames.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/testing/test_world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// All animators share the one controller built here, so their step cues add to the same counter.
// The cue keeps the raw pointer, so the int behind `cues` must outlive the controller.
std::shared_ptr<engine::AnimatorController> RunnerController(int* cues) {
  using engine::AnimationCurve;
  using engine::AnimationTrack;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddBool("IsRun");
  controller->AddTrigger("Hit");
  auto& idle = controller->AddState("Idle", 1.0f, true);
  idle.AddTrack(AnimationTrack::Position({}, AnimationCurve({{0, 0}, {0.5f, 0.1f}, {1, 0}}), {}));
  auto& run = controller->AddState("Run", 0.6f, true);
  // Both Run curves end at 0.6, the state's length, on the value they start with, so the loop has
  // no jump.
  run.AddTrack(
      AnimationTrack::EulerAngles({}, {}, AnimationCurve({{0, -5}, {0.3f, 5}, {0.6f, -5}})));
  run.AddTrack(AnimationTrack::UniformScale(AnimationCurve({{0, 1}, {0.3f, 1.05f}, {0.6f, 1}})));
  run.AddCue(0.1f, "Step", [cues](engine::GameObject&, const engine::AnimationCue&) { ++*cues; });
  controller->AddState("Hit", 0.4f)
      .AddTrack(AnimationTrack::Float("Flash", AnimationCurve::Linear(0, 1, 0.4f, 0)));
  controller->AddTransition("Idle", "Run").IfTrue("IsRun");
  controller->AddTransition("Run", "Idle").IfFalse("IsRun");
  controller->AddAnyStateTransition("Hit").IfTrigger("Hit");
  // Hit leads back to Idle even while IsRun is set; a runner passes through Idle before it runs
  // again.
  controller->AddTransition("Hit", "Idle").AtExitTime(1.0f);
  return controller;
}

void BM_AnimatorsFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  world.GetWorld().AddSubsystem<engine::AnimationSystem>();
  int cues = 0;
  float flash = 0;
  auto controller = RunnerController(&cues);
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < count; ++i) {
    auto& a = world.CreateWith<engine::Animator>("runner", controller);
    a.BindFloat("Flash", [&flash](engine::GameObject&, float v) { flash = v; });
    animators.push_back(&a);
  }
  // One untimed frame first, to keep first-frame work out of the figures.
  world.Step(1, kFrame);
  std::int64_t frame = 0;
  // Frame 0 sets animators 0, 10, 20 and so on to true; frame 10 reaches the same ones with frame
  // / 10 = 1 and sets them to false. Each animator thus flips every tenth frame.
  for (auto _ : state) {
    // A tenth of the crowd changes its mind each frame; now and then one is hit.
    for (int i = static_cast<int>(frame % 10); i < count; i += 10)
      animators[static_cast<std::size_t>(i)]->SetBool("IsRun", (frame / 10 + i) % 2 == 0);
    // Frame 203 is a multiple of 7 and wraps round to animator 3; the remainder needs a count
    // above zero.
    if (frame % 7 == 0) animators[static_cast<std::size_t>(frame % count)]->SetTrigger("Hit");
    world.Step(1, kFrame);
    ++frame;
  }
  benchmark::DoNotOptimize(flash);
  state.counters["cues"] = static_cast<double>(cues);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

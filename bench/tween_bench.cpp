// Frame cost of running tweens: one world frame with N tweens in flight, per tween.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/testing/test_world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

// Each benchmark fills a fresh world with tweens, steps it once untimed, then times one world step
// per iteration. The first moves transforms along an eased curve; the second writes plain floats
// through a callback.
constexpr float kLongDuration = 1.0e6f;  // the tweens stay in flight for the whole run

void BM_TransformTweensPerFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  engine::TweenSubsystem::Install(world.GetWorld());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& object = world.Create("mover");
    engine::tween::LocalMove(object.GetTransform(), engine::Vector3(10, 5, 0), kLongDuration)
        .SetEase(engine::Ease::InOutSine);
  }
  // Untimed, so that work done only in the tweens' first frame stays out of the measurement.
  world.Step();
  for (auto _ : state) world.Step();
  // Counts tween updates, not frames: 100 iterations over 10000 tweens give 1,000,000 items.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformTweensPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ValueTweensPerFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  engine::TweenSubsystem::Install(world.GetWorld());
  const int count = static_cast<int>(state.range(0));
  // Sized once and never grown: each callback keeps a reference to its element, which a
  // reallocation would leave dangling.
  std::vector<float> values(static_cast<std::size_t>(count));
  for (float& value : values)
    engine::tween::Value([&value](float v) { value = v; }, 0.0f, 1.0f, kLongDuration)
        .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
  world.Step();
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ValueTweensPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frame cost of the object model and of routine resumption.

#include <benchmark/benchmark.h>

#include "engine/testing/test_world.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += GetTime().DeltaTime() * 90.0f; }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateWith<Spinner>("spinner");
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps state and does nothing per frame, like most parts of a stickman or a building.
struct Idle : engine::Component {
  int value = 0;
};

// A crowd where only some components work per frame: objects that each carry one Spinner and
// idle components up to the total. A frame should cost about what the Spinners alone cost.
void BM_FrameWithMostlyIdleComponents(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  const int updating = static_cast<int>(state.range(0));
  const int total = static_cast<int>(state.range(1));
  for (int i = 0; i < updating; ++i) {
    engine::GameObject& object = world.Create("stickman");
    object.AddComponent<Spinner>();
    for (int k = 1; k < total / updating; ++k) object.AddComponent<Idle>();
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * updating);
}
BENCHMARK(BM_FrameWithMostlyIdleComponents)
    ->Args({500, 500})
    ->Args({500, 5000})
    ->Unit(benchmark::kMicrosecond);

struct Ticker : engine::Component {
  long ticks = 0;
  engine::Routine Loop() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
};

void BM_RoutineResumption(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& t = world.CreateWith<Ticker>("ticker");
    world.Step();
    t.StartRoutine(t.Loop());
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumption)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

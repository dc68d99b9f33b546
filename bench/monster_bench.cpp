// A city level frame while the player steers the monster: the body's step with its ground ray, the
// following camera and the see-through line from the camera, on top of everything the level runs.
// The monster walks east and back so that buildings keep entering and leaving the line.

#include <benchmark/benchmark.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/testing/test_world.h"
#include "headless_city_level.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_SteeredLevelFrame(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  if (!bench::OpenCityLevel(world, prefs, static_cast<int>(state.range(0)), kFrame))
    state.SkipWithError("the level did not build");
  auto* input = world.GetWorld().Get<engine::ScriptedInput>();
  int frame = 0;
  for (auto _ : state) {
    if (frame % 120 == 0) input->SetStick({frame % 240 == 0 ? 1.0f : -1.0f, 0.2f});
    world.Step(1, kFrame);
    ++frame;
  }
  engine::StaticReset::ResetAll();
}
BENCHMARK(BM_SteeredLevelFrame)->Arg(3)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

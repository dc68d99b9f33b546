// The crowd pointers of a city level from its file, every crowd registered: the navigator's
// frame (dropping gone crowds, ordering the rest by distance, choosing the five nearest out of
// view) and every pointer's frame (its place on the frame's ellipse, its arrow), while the monster
// circles so that the order keeps changing. Reports the heap allocations of those frames, which
// must be none.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "allocation_count.h"
#include "engine/core/static_reset.h"
#include "game/city/player/base_character.h"
#include "game/ui/navigator.h"
#include "headless_city_level.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_NavigatorFrame(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::Scene* level =
      bench::OpenCityLevel(world, prefs, static_cast<int>(state.range(0)), kFrame);
  if (!level) {
    state.SkipWithError("the level did not build");
    return;
  }
  engine::Scene& scene = *level;
  world.Step(1, kFrame);
  auto* navigator = UI::Navigator::Navigator::Current();
  auto* monster = scene.FindObjectOfType<Game::Player::BaseCharacter>();
  if (!navigator || !monster || navigator->Entries().empty()) {
    state.SkipWithError("the level has no navigator, monster or crowds");
    return;
  }
  std::vector<UI::Navigator::GroupNavigator*> pointers;
  for (const auto& entry : navigator->Entries()) pointers.push_back(entry.element.Get());
  engine::Transform& body = monster->GetGameObject().GetTransform();
  const engine::Vector3 centre = body.Position();
  float angle = 0;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    angle += 0.02f;
    body.SetPosition(centre + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * 25.0f);
    navigator->Update();
    for (auto* pointer : pointers) pointer->Update();
  }
  const long long made = bench::AllocationCount() - before;
  state.counters["allocs/frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["crowds"] = static_cast<double>(navigator->Entries().size());
  engine::StaticReset::ResetAll();
}
BENCHMARK(BM_NavigatorFrame)->Arg(3)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

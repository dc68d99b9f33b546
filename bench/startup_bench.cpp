// The start of a run: from an empty world to a laboratory that plays, headless, the way
// `vexmoor --headless --scene Labaratory` starts; and the pictures the laboratory's interface
// paints on the way.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "headless_laboratory.h"
#include "scenes/art/icons.h"
#include "scenes/art/sprites.h"
#include "scenes/art/world_cache.h"
#include "scenes/laboratory/lab_models.h"

namespace {

void BM_StartToLiveLaboratory(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  int frames = 0;
  for (auto _ : state) {
    engine::StaticReset::ResetAll();
    auto world = std::make_unique<engine::World>();
    frames = bench::StartHeadlessLaboratory(*world);
    // Its first frame: every component of the laboratory has started.
    world->Step(bench::kFrame);
    ++frames;
    state.PauseTiming();
    if (!bench::LaboratoryLive(*world)) state.SkipWithError("the laboratory did not come alive");
    world.reset();
    state.ResumeTiming();
  }
  engine::StaticReset::ResetAll();
  engine::Log::SetConsoleEnabled(true);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToLiveLaboratory)->Unit(benchmark::kMillisecond);

// What the laboratory's interface paints in a new world: every icon, the glow, every monster's
// card and the rounded boxes of its panels and buttons (width, height and corner radius in
// pixels, as lab_interface.cpp asks for them).
void BM_PaintLaboratoryPictures(benchmark::State& state) {
  constexpr std::tuple<int, int, int> kBoxes[] = {
      {100, 43, 21}, {145, 55, 27}, {142, 52, 25},  {200, 70, 20},  {197, 67, 18},  {170, 17, 8},
      {166, 13, 6},  {165, 60, 25}, {162, 57, 23},  {70, 70, 35},   {95, 90, 25},   {85, 75, 25},
      {85, 85, 30},  {32, 32, 16},  {29, 29, 14},   {75, 75, 37},   {220, 85, 40},  {110, 150, 15},
      {390, 85, 30}, {387, 82, 28}, {360, 130, 25}, {357, 127, 23}, {410, 490, 35}, {407, 487, 33}};
  const auto monsters = Scenes::Lab::DrawnMonsters();
  for (auto _ : state) {
    engine::World world;
    Scenes::Art::WorldCache::Install(world);
    for (int icon = 0; icon <= static_cast<int>(Scenes::Art::Icon::Question); ++icon)
      benchmark::DoNotOptimize(Scenes::Art::IconSprite(static_cast<Scenes::Art::Icon>(icon)));
    benchmark::DoNotOptimize(Scenes::Art::Disc());
    for (const std::string& name : monsters)
      benchmark::DoNotOptimize(Scenes::Lab::MonsterCardPicture(name));
    for (const auto& [width, height, radius] : kBoxes)
      benchmark::DoNotOptimize(Scenes::Art::RoundedBox(width, height, radius));
  }
  state.counters["cards"] = static_cast<double>(monsters.size());
}
BENCHMARK(BM_PaintLaboratoryPictures)->Unit(benchmark::kMillisecond);

}  // namespace

// The SWAT response on top of a running city level: the densest level's frame while the player
// steers the monster east and back through its crowds, without SWAT (Arg 0: the spawner stopped)
// and with all three waves grown in and chasing the monster (Arg 1). The difference between the
// two is what the police cost a frame; "allocations" counts the heap allocations of a frame.
//
// The monster's touch is disarmed in both, so that the crowds and the units stay in play: the worst
// case of the police, every unit of the three waves alive and pressing on the monster. Both
// runs push the progress bar past three quarters the same way, with extra elements of their
// own, so that the level's crowds and buildings are left as they are.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "allocation_count.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/testing/test_world.h"
#include "game/city/player/base_character.h"
#include "game/city/swat/swat_spawner.h"
#include "game/city/swat/swat_stickmen.h"
#include "game/ui/progress_bar.h"
#include "headless_city_level.h"
#include "scenes/city/city_levels.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kDamageTags[] = {"Player", "PlayerAttackCollider", "Fire", "Ice", "Acid",
                                       "Stone"};

void BM_SWATWavesChasingFrame(benchmark::State& state) {
  const bool swat = state.range(0) != 0;
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::Scene* level = bench::OpenCityLevel(world, prefs, Scenes::City::CITY_LEVEL_COUNT, kFrame);
  if (!level) {
    state.SkipWithError("the level did not build");
    return;
  }
  engine::Scene& scene = *level;
  auto* spawner = scene.FindObjectOfType<Game::SWAT::SWATSpawner>();
  if (!spawner) {
    state.SkipWithError("the level has no SWAT spawner");
    return;
  }
  if (!swat) spawner->StopSpawning();
  // Far more destroyed elements than the level has of its own: over 80 percent.
  std::vector<engine::GameObject*> extra;
  for (int i = 0; i < 5000; ++i) {
    extra.push_back(&scene.CreateObject("Destroyed"));
    UI::ProgressBar::AddElement(*extra.back(), true);
  }
  for (engine::GameObject* object : extra) UI::ProgressBar::CompleteElement(*object, true);
  // The monster harms nobody here, so that every unit and every stickman stays in play for as long
  // as the benchmark runs: the cost measured is the chase, not a street emptying.
  if (auto* monster = scene.FindObjectOfType<Game::Player::BaseCharacter>())
    for (engine::Collider* part : monster->GetComponentsInChildren<engine::Collider>(true))
      for (const char* tag : kDamageTags)
        if (part->GetGameObject().CompareTag(tag)) part->GetGameObject().SetTag("Untagged");
  auto* input = world.GetWorld().Get<engine::ScriptedInput>();
  // The waves arrive, grow in and close on the monster.
  world.StepSeconds(Game::SWAT::SWATStickmen::GROW_TIME + 2, kFrame);
  int frame = 0;
  const long long allocations = bench::AllocationCount();
  for (auto _ : state) {
    if (frame % 120 == 0) input->SetStick({frame % 240 == 0 ? 1.0f : -1.0f, 0.2f});
    world.Step(1, kFrame);
    ++frame;
  }
  // What a frame allocates, on average: a steady frame should allocate nothing.
  state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - allocations) /
                                  static_cast<double>(std::max(frame, 1));
  state.counters["percent"] = UI::ProgressBar::Current()->Percent();
  state.counters["waves"] = spawner->Wave();
  state.counters["units"] =
      static_cast<double>(scene.FindObjectsOfType<Game::SWAT::SWATStickmen>().size());
  engine::StaticReset::ResetAll();
}
BENCHMARK(BM_SWATWavesChasingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

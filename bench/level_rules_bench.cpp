// A city level's rules and interface: building "[LevelRules]" as a level file does, and a frame
// of a running level's countdown, bar and tallies with nothing else in the scene.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/level/timer.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"
#include "game/ui/progress_bar.h"
#include "scenes/city_ui/level_rules_prefab.h"
#include "scenes/content.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Core::Tools::Saves::SaveManager;

struct LevelWorld {
  LevelWorld() {
    engine::Log::SetConsoleEnabled(false);
    engine::InstallEngineServices(
        world.GetWorld(),
        engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(world.GetWorld());
    SaveManager::Load();
    SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 7);
    SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);
  }
  ~LevelWorld() { engine::StaticReset::ResetAll(); }

  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world{"Level_7"};
};

void BM_LevelRulesBuild(benchmark::State& state) {
  LevelWorld level;
  for (auto _ : state) {
    engine::GameObject& rules = Scenes::BuildLevelRules(level.world.GetScene(), nullptr);
    state.PauseTiming();
    engine::Destroy(rules);
    level.world.Step(1, kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelRulesBuild)->Unit(benchmark::kMicrosecond);

// The opening is over; the countdown runs, the bar takes a completion now and then, and the
// stickmen tally ticks.
void BM_LevelInterfaceFrame(benchmark::State& state) {
  LevelWorld level;
  Scenes::BuildLevelRules(level.world.GetScene(), nullptr);
  std::vector<engine::GameObject*> targets;
  for (int i = 0; i < 400; ++i) {
    targets.push_back(&level.world.Create("Target"));
    UI::ProgressBar::AddElement(*targets.back(), true);
  }
  level.world.StepSeconds(6, kFrame);
  auto* timer = level.world.GetWorld().FindObjectOfType<Game::Timer>();
  std::size_t next = 0;
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 30 == 0 && next < targets.size())
      UI::ProgressBar::CompleteElement(*targets[next++], true);
    // A countdown that never ends, so every frame is a running level's.
    if (timer->CurrentTime() < 10) timer->StartTimer(40);
    level.world.Step(1, kFrame);
  }
}
BENCHMARK(BM_LevelInterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

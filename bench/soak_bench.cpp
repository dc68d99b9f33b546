// The soak of the city levels: one world plays Level_1 ... Level_15 over and over with the bot,
// each level from its start through its result panel, and watches the process's peak resident
// memory and the save document. It runs only when asked, since it takes minutes:
//   VEXMOOR_SOAK_LEVELS=200 build/ci/bench/vexmoor_bench --benchmark_filter=Soak
// Each level is loaded straight after the last one's result instead of through the laboratory's
// mix, so that the soak goes on however far the laboratory's own flow is built. Reported: the peak
// resident memory (VmHWM) after level 20 and after the last, its growth between them in percent,
// the save documents that did not read back, and the error lines the game logged.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/autoplay/autoplay.h"
#include "headless_city_level.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/level/level_manager.h"
#include "game/core/core_initializer.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "scenes/city/city_levels.h"
#include "scenes/content.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The longest a level may take: its countdown, the extra time and the result, with room to spare.
constexpr long kLevelFrames = 20000;
// Frames after a level's end for its end sequence and the bot's way through the result panel.
constexpr long kResultFrames = 900;
constexpr int kEarlyLevel = 20;

// A field of /proc/self/status in kB, or -1.
long StatusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key)) return std::atol(line.c_str() + key.size());
  return -1;
}

void BM_SoakCityLevels(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  std::atomic<int> errors{0};
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
    errors += level == engine::LogLevel::Error;
  });
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::World& w = world.GetWorld();
  bench::InstallHeadlessGame(world, prefs);
  std::FILE* lines = std::tmpfile();
  auto bot = std::make_unique<app::autoplay::Autoplay>(w, lines);
  auto* scenes = w.Get<engine::SceneManager>();
  long early = -1, last = -1;
  int unreadable = 0, unfinished = 0;
  for (auto _ : state) {
    for (int n = 0; n < levels; ++n) {
      const std::string name = Scenes::City::CityLevelScene(n % Scenes::City::CITY_LEVEL_COUNT + 1);
      scenes->LoadNow(name);
      long frames = 0, after = -1;
      while (frames < kLevelFrames && after != 0 && w.ActiveScene() &&
             w.ActiveScene()->Name() == name) {
        bot->BeforeFrame();
        world.Step(1, kFrame);
        // The first frames still see the last level's flags.
        if (after < 0 && ++frames > 10 && Game::LevelManager::IsFinished()) after = kResultFrames;
        if (after > 0) --after;
      }
      unfinished += after != 0 && w.ActiveScene() && w.ActiveScene()->Name() == name;
      const auto document = prefs.GetString(Core::Tools::Saves::SaveManager::SAVE_KEY);
      unreadable += !document || !nlohmann::json::accept(*document);
      if (n + 1 == kEarlyLevel) early = StatusKb("VmHWM:");
    }
    last = StatusKb("VmHWM:");
  }
  state.counters["hwm_level20_kB"] = static_cast<double>(early);
  state.counters["hwm_last_kB"] = static_cast<double>(last);
  state.counters["hwm_growth_pct"] = early > 0 ? 100.0 * (last - early) / early : 0;
  state.counters["unreadable_saves"] = unreadable;
  state.counters["unfinished_levels"] = unfinished;
  state.counters["error_lines"] = errors.load();
  bot.reset();
  std::fclose(lines);
  engine::Log::RemoveSink(sink);
  engine::StaticReset::ResetAll();
}

// Registered only on request: a soak of 200 levels takes about three minutes.
const bool kRegistered = [] {
  const char* levels = std::getenv("VEXMOOR_SOAK_LEVELS");
  if (!levels || std::atoi(levels) <= 0) return false;
  benchmark::RegisterBenchmark("BM_SoakCityLevels", BM_SoakCityLevels)
      ->Arg(std::atoi(levels))
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace

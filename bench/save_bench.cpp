// Writing and reading the save document at the size of a long-played game: 2,000 keys, 500 of
// each value type.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/memory_preferences.h"
#include "engine/testing/test_world.h"
#include "game/core/save/save_manager.h"

namespace {

using Core::Tools::Saves::SaveManager;

// Fills the save manager with a fixed document and times saving and loading it against in-memory
// preferences. SavedGame does the setup before each timed loop and resets the manager's static
// state at both ends, so one benchmark does not lean on the other. With four value types, 500 of
// each makes the 2,000 keys.
constexpr int kKeysPerType = 500;

// A world whose preferences hold a 2,000-key document, also loaded into the save manager.
struct SavedGame {
  // Declared before the world that is given it, so it is destroyed after that world.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;

  SavedGame() {
    engine::Log::SetConsoleEnabled(false);
    world.GetWorld().Provide<engine::Preferences>(prefs);
    SaveManager::Reset();
    for (int i = 0; i < kKeysPerType; ++i) {
      const std::string name = "Monster_" + std::to_string(i);
      SaveManager::SetInt(name + "_level", i % 10 + 1);
      SaveManager::SetFloat(name + "_volume", 0.7f + static_cast<float>(i) * 0.001f);
      SaveManager::SetString(name + "_time", "2026-12-23T05:45:32.1234567Z");
      SaveManager::SetBool(name + "_opened", i % 3 == 0);
    }
    // Puts the document into the preferences, where Load and both size counters look for it.
    SaveManager::Save();
  }
  ~SavedGame() { SaveManager::Reset(); }
};

void BM_SaveManagerSave2000Keys(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Save());
  state.SetBytesProcessed(
      state.iterations() *
      static_cast<std::int64_t>(game.prefs.GetString(SaveManager::SAVE_KEY)->size()));
}
BENCHMARK(BM_SaveManagerSave2000Keys)->Unit(benchmark::kMicrosecond);

void BM_SaveManagerLoad2000Keys(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) {
    SaveManager::Load();
    // Reads the last integer key written, which holds 499 % 10 + 1 = 10.
    benchmark::DoNotOptimize(SaveManager::GetInt("Monster_499_level", 0));
  }
  state.SetBytesProcessed(
      state.iterations() *
      static_cast<std::int64_t>(game.prefs.GetString(SaveManager::SAVE_KEY)->size()));
}
BENCHMARK(BM_SaveManagerLoad2000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

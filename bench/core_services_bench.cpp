// Busy frames of the core services in a city level: pooled effects and sounds requested many
// times a frame, and text lookups in the authored localization table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/particles/particles_pool.h"
#include "game/core/save/save_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Core::Tools::Pool::Particles::ParticleData;
using Core::Tools::Pool::Particles::ParticlesPool;

// 30 effect requests a frame over three ids, each a short burst, so instances keep freeing up.
void BM_PooledEffectsFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  world.GetWorld().AddSubsystem<engine::ParticleSimulation>();
  std::vector<ParticleData> data;
  for (const char* id : {"blood", "fire", "ice"}) {
    auto& effect = world.Create(id);
    auto& system = effect.AddComponent<engine::ParticleSystem>();
    // One burst of 8 particles at time 0 and no steady rate: with a lifetime of 0.3 s an effect is
    // over after about 18 frames, and its instance can serve again.
    system.Main().looping = false;
    system.Main().duration = 0.3f;
    system.Main().startLifetime = 0.3f;
    system.Emission().rateOverTime = 0;
    system.Emission().bursts = {engine::ParticleBurst{0, 8}};
    effect.SetActive(false);
    // Only the object's address goes into the data, so the effect objects must stay in the world
    // as long as the pool uses them.
    data.emplace_back(id, &effect, 10);
  }
  // The pool component has to exist before the loop, which reaches it through static calls only.
  // `data` is moved from here and not read again.
  world.Create("[ParticlesPool]").AddComponent<ParticlesPool>(std::move(data));
  const char* ids[] = {"blood", "fire", "ice"};
  int n = 0;
  for (auto _ : state) {
    // `n` runs on across frames, so the ids take strict turns, ten requests each per frame, while
    // the positions keep changing. Request 52, for example, plays "fire" at (2, 0, 15).
    for (int i = 0; i < 30; ++i, ++n)
      benchmark::DoNotOptimize(ParticlesPool::PlayParticle(
          ids[n % 3], engine::Vector3(n % 50, 0, n % 37), {1, 0, 0, 0}, engine::Vector3(1)));
    world.Step(1, kFrame);
  }
  // Only the first id's instances are counted and then tripled, which relies on the three ids
  // being requested equally often with the same effect settings.
  state.counters["instances"] =
      static_cast<double>(ParticlesPool::Current()->Particles()[0].Instances().size() * 3);
}
BENCHMARK(BM_PooledEffectsFrame)->Unit(benchmark::kMicrosecond);

// 12 sound requests a frame, capped at 4 players per clip the way coin drops are.
void BM_CappedSoundsFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / "vexmoor_bench_sounds";
  std::filesystem::create_directories(folder / "Audio/NonLocalizedSounds");
  // 5,512 equal samples at 22,050 a second: a mono clip of about a quarter of a second, or 15
  // frames, so players finish and make room while the benchmark runs.
  engine::WavData wav{22050, 1, std::vector<std::int16_t>(22050 / 4, 500)};
  for (const char* name : {"Money_drop", "Death1", "Death2"})
    std::ofstream(folder / "Audio/NonLocalizedSounds" / (std::string(name) + ".wav"),
                  std::ios::binary)
        << engine::EncodeWav(wav);
  {
    // The inner scope ends the world before the sound folder is deleted below. The preferences are
    // declared first because the services get a pointer to them and locals are destroyed in
    // reverse order.
    engine::MemoryPreferences prefs;
    engine::testing::TestWorld world;
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({folder}, &prefs));
    Core::Tools::Saves::SaveManager::Load();
    Core::Settings::CoreSettings::SetData({});
    Core::Audio::AudioController::Init();
    const char* names[] = {"Money_drop", "Death1", "Death2"};
    int n = 0;
    for (auto _ : state) {
      for (int i = 0; i < 12; ++i, ++n) {
        const char* name = names[n % 3];
        // Twelve requests over three names make four per name each frame. Once a name has its four
        // players, a request costs just this search, until one of them is gone.
        if (Core::Audio::AudioController::FindPlayers(name).size() >= 4) continue;
        if (auto* player = Core::Audio::AudioController::CreatePlayer(name)) player->Play();
      }
      world.Step(1, kFrame);
    }
    // Read before the reset below, which may clear the static state the count comes from.
    state.counters["players"] = static_cast<double>(Core::Audio::AudioController::Players().size());
    engine::StaticReset::ResetAll();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CappedSoundsFrame)->Unit(benchmark::kMicrosecond);

// One lookup of the last key of the authored table (the longest scan).
void BM_LocalizedStringLookup(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::InstallEngineServices(
      world.GetWorld(), engine::EngineServicesConfig::Headless({VEXMOOR_ASSETS_DIR}, &prefs));
  Core::Tools::Saves::SaveManager::Load();
  Core::Settings::CoreSettings::Reset();
  Core::Localization::LocalizationManager::Init();
  // No frame is stepped here, so the time is the lookup's alone; the result is handed to
  // DoNotOptimize to keep the call from being dropped.
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Core::Localization::LocalizationManager::GetLocalizedString("ADVERT_REWARD_EARNED"));
  engine::StaticReset::ResetAll();
}
BENCHMARK(BM_LocalizedStringLookup);

}  // namespace

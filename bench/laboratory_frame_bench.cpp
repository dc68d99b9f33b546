// One frame of a resting laboratory, headless: the real "Labaratory" scene with every service it
// uses (headless renderer at 540 x 960, interface, physics, animation, particles, tweens), every
// tutorial done and nothing tapped. Reports the heap allocations of a frame as well: this
// executable replaces the global operator new with one that counts, so the figure covers
// everything the frame allocates, in the engine, the game and the libraries below them.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "../tests/game/headless_game_services.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/testing/test_world.h"
#include "game/core/core_initializer.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/laboratory/mixer/ingradients_data.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/progress/save_keys.h"
#include "scenes/laboratory/labaratory_scene.h"

namespace {
std::atomic<long long> allocationCount{0};
}  // namespace

// Counting allocator for the whole benchmark executable. Relaxed: only the total matters, and the
// frame runs on one thread.
void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// GCC sees free() given what operator new returned and warns; here new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Labaratory::MixAnim;

// The laboratory's world, set up as the laboratory's scene tests set it up.
struct Laboratory {
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;

  Laboratory() {
    engine::World& w = world.GetWorld();
    engine::SceneManager& scenes = InstallHeadlessGameServices(w, prefs).scenes;
    // The laboratory preloads the levels its mixes lead to; stand-ins are enough here.
    auto level = [&](const std::string& name) {
      scenes.Register(name, [name](engine::Scene& s) { s.CreateObject("in " + name); });
    };
    for (int i = 1; i <= MixAnim::CITY_LEVELS; ++i) level("Level_" + std::to_string(i));
    level(MixAnim::TD_LEVEL);
    Core::CoreInitializer::Init();
    Core::SceneManagement::CustomSceneLoader::Init();
    // Every tutorial done and every ingredient presented: nothing guides or waits for a tap.
    using Core::Tools::Saves::SaveManager;
    for (const auto& key :
         {SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL, SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL,
          SaveKeys::COMPLETED_UPGRADE_TUTORIAL})
      SaveManager::SetBool(key.name, true);
    for (const auto& record :
         Labaratory::MainComputer::IngradientsData::Load(*w.Get<engine::Resources>()))
      SaveManager::SetBool(SaveKeys::INGRADIENT_SHOWED.For(record.id), true);
    if (!scenes.LoadNow(Scenes::LABARATORY_SCENE)) return;
    loaded = true;
    // Long enough for the opening moves to finish and every cache to fill.
    world.StepSeconds(3.0f);
  }
  ~Laboratory() { ResetGameStatics(); }

  bool loaded = false;
};

void BM_RestingLaboratoryFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  Laboratory lab;
  if (!lab.loaded) {
    state.SkipWithError("the laboratory did not load");
    return;
  }
  const long long before = allocationCount.load(std::memory_order_relaxed);
  for (auto _ : state) lab.world.Step();
  const long long made = allocationCount.load(std::memory_order_relaxed) - before;
  state.counters["allocs/frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["objects"] =
      static_cast<double>(lab.world.GetWorld().ActiveScene()->ObjectCount());
}
BENCHMARK(BM_RestingLaboratoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

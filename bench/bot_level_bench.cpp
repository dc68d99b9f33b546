// The densest city level played by the headless bot: every frame of Level_15 while the bot steers
// the monster through its crowds and buildings, as `vexmoor --headless --autoplay` runs it. Besides
// the mean CPU per frame the benchmark reports the median frame and where the frame goes, per
// phase of the frame and, inside the phases that run the engine's services, per service (the
// crowds are the navigation's, the particles and animation their own), each in microseconds per
// frame. The bot's own look at the level before each frame is counted apart ("bot_us").

#include <benchmark/benchmark.h>
#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "headless_city_level.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/level/level_manager.h"
#include "game/core/core_initializer.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "scenes/city/city_levels.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// The level's opening (the hint, the start overlay) before the frames measured.
constexpr int kOpeningFrames = 360;

const char* PhaseName(engine::FramePhase phase) {
  static constexpr std::array<const char*, engine::kFramePhaseCount> names{
      "input",  "fixed_steps", "update",   "routines",   "simulation",
      "tweens", "late_update", "destroys", "late_frame", "render"};
  return names[static_cast<std::size_t>(phase)];
}

// The service's class name without its namespaces.
std::string ServiceName(const engine::Subsystem& service) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(service).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(service).name();
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Adds up the time of each phase and of each service's hook within it.
class PhaseTimes : public engine::FrameObserver {
 public:
  void PhaseBegan(engine::FramePhase phase) override { phaseStart_[Index(phase)] = Clock::now(); }
  void PhaseEnded(engine::FramePhase phase) override {
    phases_[Index(phase)] += Clock::now() - phaseStart_[Index(phase)];
  }
  void HookBegan(engine::FramePhase, const engine::Subsystem&) override {
    hookStart_ = Clock::now();
  }
  void HookEnded(engine::FramePhase phase, const engine::Subsystem& service) override {
    hooks_[{Index(phase), &service}] += Clock::now() - hookStart_;
  }

  void Report(benchmark::State& state, double frames) const {
    auto perFrame = [&](Clock::duration d) {
      return std::chrono::duration<double, std::micro>(d).count() / frames;
    };
    for (std::size_t p = 0; p < engine::kFramePhaseCount; ++p)
      state.counters[std::string(PhaseName(static_cast<engine::FramePhase>(p))) + "_us"] =
          perFrame(phases_[p]);
    for (const auto& [key, time] : hooks_) {
      const double us = perFrame(time);
      // Services that do next to nothing in a phase would only crowd the report.
      if (us >= 1.0)
        state.counters[std::string(PhaseName(static_cast<engine::FramePhase>(key.first))) + "." +
                       ServiceName(*key.second) + "_us"] = us;
    }
  }

 private:
  static std::size_t Index(engine::FramePhase phase) { return static_cast<std::size_t>(phase); }

  std::array<Clock::time_point, engine::kFramePhaseCount> phaseStart_{};
  std::array<Clock::duration, engine::kFramePhaseCount> phases_{};
  Clock::time_point hookStart_{};
  std::map<std::pair<std::size_t, const engine::Subsystem*>, Clock::duration> hooks_;
};

void BM_BotPlaysLevelFrame(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::World& w = world.GetWorld();
  bench::InstallHeadlessGame(world, prefs);
  const std::string name = Scenes::City::CityLevelScene(static_cast<int>(state.range(0)));
  engine::Scene& scene = w.CreateScene(name);
  if (Scenes::BuildSceneFromAssets(scene, name, *Scenes::MakeSceneComponentTypes()) != 0)
    state.SkipWithError("the level did not build");
  scene.Activate();
  w.SetActiveScene(scene);

  std::FILE* lines = std::getenv("BOT_LINES") ? stderr : std::tmpfile();
  auto bot = std::make_unique<app::autoplay::Autoplay>(w, lines);
  for (int i = 0; i < kOpeningFrames; ++i) {
    bot->BeforeFrame();
    world.Step(1, kFrame);
  }
  PhaseTimes phases;
  w.SetFrameObserver(&phases);
  std::vector<double> frameTimes;
  frameTimes.reserve(static_cast<std::size_t>(state.max_iterations));
  Clock::duration botTime{};
  for (auto _ : state) {
    const auto begin = Clock::now();
    bot->BeforeFrame();
    const auto stepped = Clock::now();
    world.Step(1, kFrame);
    botTime += stepped - begin;
    frameTimes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - stepped).count());
  }
  w.SetFrameObserver(nullptr);
  if (Game::LevelManager::IsFinished()) state.SkipWithError("the level ended while measured");

  const double frames = static_cast<double>(frameTimes.size());
  std::nth_element(frameTimes.begin(), frameTimes.begin() + frameTimes.size() / 2,
                   frameTimes.end());
  state.counters["median_frame_us"] = frameTimes.empty() ? 0 : frameTimes[frameTimes.size() / 2];
  state.counters["bot_us"] = std::chrono::duration<double, std::micro>(botTime).count() / frames;
  phases.Report(state, frames);
  bot.reset();
  if (lines != stderr) std::fclose(lines);
  engine::StaticReset::ResetAll();
}
// 40 s of the level's 49: the bot is steering all through, the level still on.
BENCHMARK(BM_BotPlaysLevelFrame)->Arg(15)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}  // namespace

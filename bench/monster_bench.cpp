// A city level frame while the player steers the monster: the body's step with its ground ray, the
// following camera and the see-through line from the camera, on top of everything the level runs.
// The monster walks east and back so that buildings keep entering and leaving the line.

#include <benchmark/benchmark.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"
#include "scenes/city/city_levels.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_SteeredLevelFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::InstallEngineServices(
      world.GetWorld(),
      engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
  engine::StaticReset::ResetAll();
  Core::Tools::Saves::SaveManager::Load();
  Core::Localization::LocalizationManager::Init();
  Scenes::RegisterContent(world.GetWorld());
  const std::string name = Scenes::City::CityLevelScene(static_cast<int>(state.range(0)));
  engine::Scene& scene = world.GetWorld().CreateScene(name);
  if (Scenes::BuildSceneFromAssets(scene, name, *Scenes::MakeSceneComponentTypes()) != 0)
    state.SkipWithError("the level did not build");
  scene.Activate();
  world.Step(1, kFrame);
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

// A city level from its file: reading and building every object of the file, then bringing the
// scene alive, which bakes the city's navigation mesh. Level 15 is the densest.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/backends/detour/detour_navigation_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "scenes/city/city_levels.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

void BM_BuildAndBakeCityLevel(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  auto& resources =
      world.AddSubsystem<engine::Resources>(std::vector<std::filesystem::path>{VEXMOOR_ASSETS_DIR});
  world.AddSubsystemAs<engine::WorldRaycaster, engine::PhysicsWorld>(
      engine::CreateBulletPhysicsBackend());
  auto& navigation =
      world.AddSubsystem<engine::NavigationWorld>(engine::CreateDetourNavigationBackend());
  Scenes::RegisterPrefabs(resources);
  const auto types = Scenes::MakeSceneComponentTypes();
  const std::string name = Scenes::City::CityLevelScene(static_cast<int>(state.range(0)));
  std::size_t objects = 0;
  for (auto _ : state) {
    engine::Scene& scene = world.CreateScene(name);
    const int errors = Scenes::BuildSceneFromAssets(scene, name, *types);
    scene.Activate();
    state.PauseTiming();
    if (errors != 0 || !navigation.HasNavMesh()) state.SkipWithError("the level did not build");
    objects = scene.ObjectCount();
    world.UnloadScene(scene);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildAndBakeCityLevel)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace

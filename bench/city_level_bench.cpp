// A city level from its file: reading and building every object of the file, then bringing the
// scene alive, which bakes the city's navigation mesh; and a frame of the level as the window
// draws it with the OpenGL renderer (run under a display, e.g. Xvfb with Mesa's software
// renderer), the camera on the start. Level 15 is the densest.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/backends/detour/detour_navigation_backend.h"
#include "engine/backends/sdl_gl/desktop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "scenes/city/city_levels.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

// A world that can build city levels: resources with the game's prefabs, physics and navigation.
engine::NavigationWorld& InstallCityServices(engine::World& world) {
  auto& resources =
      world.AddSubsystem<engine::Resources>(std::vector<std::filesystem::path>{VEXMOOR_ASSETS_DIR});
  world.AddSubsystemAs<engine::WorldRaycaster, engine::PhysicsWorld>(
      engine::CreateBulletPhysicsBackend());
  auto& navigation =
      world.AddSubsystem<engine::NavigationWorld>(engine::CreateDetourNavigationBackend());
  Scenes::RegisterPrefabs(resources);
  return navigation;
}

void BM_BuildAndBakeCityLevel(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  engine::NavigationWorld& navigation = InstallCityServices(world);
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

void BM_CityLevelFrameOpenGl(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  std::string error;
  if (!engine::DesktopDisplayAvailable(error)) {
    state.SkipWithError(("no display (run under xvfb-run): " + error).c_str());
    return;
  }
  engine::World world;
  if (!engine::InstallDesktopServices(world, {}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  InstallCityServices(world);
  const auto types = Scenes::MakeSceneComponentTypes();
  const std::string name = Scenes::City::CityLevelScene(static_cast<int>(state.range(0)));
  engine::Scene& scene = world.CreateScene(name);
  if (Scenes::BuildSceneFromAssets(scene, name, *types) != 0) {
    state.SkipWithError("the level did not build");
    return;
  }
  scene.Activate();
  constexpr float kFrame = 1.0f / 60.0f;
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  const engine::RenderFrame& frame = world.Get<engine::RenderSystem>()->LastFrame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["items"] = static_cast<double>(frame.DrawCount());
  double triangles = 0;
  for (const engine::CameraPass& pass : frame.passes)
    for (const engine::DrawItem& item : pass.items)
      if (item.kind == engine::DrawItem::Kind::Mesh)
        triangles += static_cast<double>(
            item.mesh.mesh->submeshes[static_cast<std::size_t>(item.mesh.submesh)].size() / 3);
  state.counters["triangles"] = triangles;
}
BENCHMARK(BM_CityLevelFrameOpenGl)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

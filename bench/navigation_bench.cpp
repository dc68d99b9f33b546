// Navigation cost of a city level: baking a 60 x 60 city, crowds of 200 to 2,000 agents walking
// it, and the nearest-point queries the crowds' flee steps make.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backends/detour/detour_navigation_backend.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/testing/test_world.h"

namespace {

using namespace engine;

// 60 x 60 ground with 150 buildings: 100 baked as blocks, 50 as removable obstacles.
struct City {
  testing::TestWorld world;
  NavigationWorld& navigation;
  std::vector<NavMeshAgent*> agents;

  City()
      : navigation(
            world.GetWorld().AddSubsystem<NavigationWorld>(CreateDetourNavigationBackend())) {
    GameObject& ground = world.Create("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    for (int i = 0; i < 150; ++i) {
      GameObject& b = world.Create("building");
      const float x = -27.0f + static_cast<float>(i % 15) * 3.8f;
      const float z = -27.0f + static_cast<float>(i / 15) * 5.8f;
      b.GetTransform().SetPosition({x, 1.5f, z});
      b.AddComponent<BoxCollider>().SetSize({2, 3, 2});
      if (i % 3 == 0) b.AddComponent<NavMeshObstacle>().SetSize({2, 3, 2});
    }
    // Room for the largest crowd measured below.
    GameObject& surface = world.Create("navigation");
    surface.SetActive(false);
    surface.AddComponent<NavMeshSurface>().Settings().maxAgents = 2048;
    surface.SetActive(true);
    world.Step();
    // The monster stands in the middle of the city.
    navigation.SetCrowdFocus(Vector3(0));
  }

  Vector3 RandomStreetPoint() {
    NavMeshHit hit;
    for (;;) {
      const Vector3 p(Random::Range(-29.0f, 29.0f), 0, Random::Range(-29.0f, 29.0f));
      if (NavMesh::SamplePosition(p, hit, 1.0f, NavMesh::AllAreas)) return hit.position;
    }
  }

  void SpawnAgents(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& s = world.Create("stickman");
      s.GetTransform().SetPosition(RandomStreetPoint());
      auto& agent = s.AddComponent<NavMeshAgent>();
      agent.SetRadius(0.25f);
      agent.SetSpeed(1.5f);
      agent.SetDestination(RandomStreetPoint());
      agents.push_back(&agent);
    }
  }
};

void BM_NavMeshBakeCity(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  City city;
  auto* surface = city.world.GetWorld().FindObjectOfType<NavMeshSurface>();
  for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
  state.counters["polygons"] = city.navigation.PolygonCount();
}
BENCHMARK(BM_NavMeshBakeCity)->Unit(benchmark::kMillisecond);

// Agents walking to far destinations across the city. Every crowd size runs the same 300 frames
// (a second into the walk and five more), so that none is measured standing at its goals.
void BM_CrowdUpdate(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  City city;
  city.SpawnAgents(static_cast<int>(state.range(0)));
  city.world.StepSeconds(1);  // paths found, everyone under way
  for (auto _ : state) city.world.Step();
  int pending = 0;
  for (NavMeshAgent* a : city.agents) pending += a->PathPending();
  state.counters["pending"] = pending;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdUpdate)
    ->Arg(200)
    ->Arg(300)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The crowds' own pattern: every stickman is handed a fresh destination every frame (its group's
// anchor plus its offset), as the groups do while fleeing.
void BM_CrowdUpdateFollowingAnchors(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  City city;
  city.SpawnAgents(static_cast<int>(state.range(0)));
  city.world.StepSeconds(1);
  std::vector<Vector3> targets;
  for (NavMeshAgent* a : city.agents) targets.push_back(a->Destination());
  int frame = 0;
  for (auto _ : state) {
    const float drift = static_cast<float>(frame++ % 120 < 60 ? 1 : -1) * 0.025f;
    for (std::size_t i = 0; i < city.agents.size(); ++i) {
      targets[i].x += drift;
      city.agents[i]->SetDestination(targets[i]);
    }
    city.world.Step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdUpdateFollowingAnchors)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_NavMeshNearestPoint(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  City city;
  const float within = static_cast<float>(state.range(0));
  std::vector<Vector3> points;
  for (int i = 0; i < 1024; ++i)
    points.emplace_back(Random::Range(-30.0f, 30.0f), 0, Random::Range(-30.0f, 30.0f));
  std::size_t i = 0;
  for (auto _ : state) {
    NavMeshHit hit;
    benchmark::DoNotOptimize(
        NavMesh::SamplePosition(points[i++ % points.size()], hit, within, NavMesh::AllAreas));
  }
}
// Within 2 (spawns, flee steps of 2 x 5 = 10) and within 100 (the fallback to the origin).
BENCHMARK(BM_NavMeshNearestPoint)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

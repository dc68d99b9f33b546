// The tower-defence attackers' steady frame: Arg(0) soldiers, as many tanks and as many jeeps on
// a flat field round the tower, driving in (Arg(1) 0), all in reach and firing (1), or the same
// agents driving in without the attackers' behaviour (2). Reports the heap allocations a frame
// makes as "allocs/frame" (it must be 0: the attackers hear only changes, and the tank's turret
// turns without a tween).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "allocation_count.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/tower_defence/enemies/jeep.h"
#include "game/tower_defence/enemies/swat.h"
#include "game/tower_defence/enemies/tank.h"
#include "game/tower_defence/tower.h"
#include "scenes/content.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const engine::AnimatorController> Controller() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddBool(TD::Enemies::SWAT::IS_RUN);
  c->AddBool(TD::Enemies::Jeep::IS_IDLE);
  c->AddState("Idle", 1, true);
  return c;
}

void BM_TDAttackersFrame(benchmark::State& state) {
  const int perKind = static_cast<int>(state.range(0));
  const bool inReach = state.range(1) == 1;
  // Arg 2: the same agents driving in without the attackers' behaviour, what the navigation
  // alone costs.
  const bool bare = state.range(1) == 2;
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world("Level_TD");
  engine::World& w = world.GetWorld();
  engine::InstallEngineServices(
      w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
  engine::StaticReset::ResetAll();
  Scenes::RegisterContent(w);
  auto& ground = world.Create("Ground").AddComponent<engine::BoxCollider>();
  ground.SetSize({80, 1, 80});
  ground.SetCenter({0, -0.5f, 0});
  world.Create("Navigation").AddComponent<engine::NavMeshSurface>();
  world.CreateWith<TD::Tower>("Tower");
  const auto controller = Controller();
  const int count = perKind * 3;
  for (int i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
    engine::GameObject& object = world.Create("Attacker");
    object.SetActive(false);
    object.GetTransform().SetPosition({std::sin(a) * 30, 0, std::cos(a) * 30});
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    // Slow enough that nobody driving in arrives within the measured frames.
    agent.SetSpeed(1);
    auto& animator = object.AddComponent<engine::Animator>(controller);
    engine::GameObject& turret = world.Create("Turret", &object.GetTransform());
    auto& fire = turret.AddComponent<engine::ParticleSystem>();
    // In reach from the start, or 30 units off and driving in for the whole run.
    const float distance = inReach ? 40.0f : 5.0f;
    if (bare) {
      object.SetActive(true);
      agent.SetDestination({0, 0, 0});
      continue;
    }
    switch (i % 3) {
      case 0:
        engine::SetFields(object.AddComponent<TD::Enemies::SWAT>(),
                          {{"_agent", agent}, {"_animator", animator}, {"_distance", distance}});
        break;
      case 1:
        engine::SetFields(
            object.AddComponent<TD::Enemies::Tank>(),
            {{"_agent", agent}, {"_tower", turret}, {"_fire", fire}, {"_distance", distance}});
        break;
      default:
        engine::SetFields(object.AddComponent<TD::Enemies::Jeep>(),
                          {{"_agent", agent}, {"_peoples", {animator}}, {"_distance", distance}});
    }
    object.SetActive(true);
  }
  // Everybody set off (or arrived), and the turns that begin with it are over.
  world.StepSeconds(2.5f, kFrame);
  const long long before = bench::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    world.Step(1, kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  engine::StaticReset::ResetAll();
}
BENCHMARK(BM_TDAttackersFrame)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

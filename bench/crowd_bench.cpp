// A frame of a city's crowds, headless: 100, 300 and 1,000 stickmen in 5, 15 and 50 groups all
// fleeing the monster at once (their groups feel it from anywhere) over the densest level's
// navigation mesh, the monster circling high above the city so that it kills nobody. A frame is the
// whole level's frame (agents, flee planning, the stickmen's animation and kinematic bodies, and
// everything else the level runs); the run with no stickmen gives what the level costs without
// crowds.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "allocation_count.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/crowds/gold_spawn.h"
#include "game/city/crowds/group.h"
#include "game/city/crowds/stickmen.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_levels.h"
#include "scenes/city/city_places.h"
#include "scenes/content.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kDensestLevel = 15;
constexpr float kMonsterHeight = 30;

class CrowdCity {
 public:
  explicit CrowdCity(int stickmen, int groups) {
    engine::World& w = world_.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs_));
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    Core::Tools::Saves::SaveManager::Load();
    Core::Tools::BufferManager::Add("CurrentMonster", 0);
    engine::Scene* level =
        w.Get<engine::SceneManager>()->LoadNow(Scenes::City::CityLevelScene(kDensestLevel));
    if (!level) return;
    world_.Step(1, kFrame);
    // Only the crowds measured here: the level's own go, its gold stickmen too.
    for (auto* crowd : level->FindObjectsOfType<Game::Stickmens::Group>())
      engine::Destroy(crowd->GetGameObject());
    for (auto* stickman : level->FindObjectsOfType<Game::Stickmens::Stickmen>())
      engine::Destroy(stickman->GetGameObject());
    for (auto* gold : level->FindObjectsOfType<Game::Stickmens::GoldSpawn>())
      engine::Destroy(gold->GetGameObject());
    world_.Step(1, kFrame);
    monster_ = level->FindObjectOfType<Game::Player::BaseCharacter>();
    const auto* layout = level->FindObjectOfType<Scenes::City::CityLayout>();
    if (!monster_ || !layout) return;
    const Scenes::City::GroundRect bounds = layout->Bounds();
    radius_ = 0.35f * std::min(bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y);
    const engine::Vector2 area{bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y};

    engine::GameObject& holder = level->CreateObject("BenchCrowds");
    holder.SetActive(false);
    auto* resources = w.Get<engine::Resources>();
    for (int g = 0; g < groups; ++g) {
      engine::GameObject& place =
          *resources->InstantiatePrefab(Scenes::City::CROWD_PLACE_PREFAB, holder.GetTransform());
      place.GetTransform().SetPosition(StreetPoint(bounds));
      const int count = stickmen / groups + (g < stickmen % groups ? 1 : 0);
      engine::SetFields(*place.GetComponent<Scenes::City::CrowdPlace>(),
                        {{"_spawnCount", count},
                         {"_spawnArea", engine::Vector2(2.5f, 2.5f)},
                         {"_maxMovingArea", area}});
      // Every crowd feels the monster from anywhere: all of them flee all the time.
      engine::SetFields(*place.GetComponent<Game::Stickmens::Group>(), {{"_distance", 1000}});
    }
    holder.SetActive(true);
    Game::LevelManager::SetIsPaused(false);
    ok_ = true;
    // Warm up: the stickmen spawn, the agents find their first paths.
    for (int i = 0; i < 60; ++i) Frame();
  }
  ~CrowdCity() { engine::StaticReset::ResetAll(); }

  bool Ok() const { return ok_; }

  void Frame() {
    angle_ += 0.6f * kFrame;
    // High above the streets: the crowds flee it, it kills nobody.
    monster_->GetTransform().SetPosition(
        {radius_ * std::cos(angle_), kMonsterHeight, radius_ * std::sin(angle_)});
    world_.Step(1, kFrame);
  }

  int LivingStickmen() {
    return static_cast<int>(
        world_.GetWorld().FindObjectsOfType<Game::Stickmens::Stickmen>().size());
  }

 private:
  static engine::Vector3 StreetPoint(const Scenes::City::GroundRect& bounds) {
    engine::NavMeshHit hit;
    for (;;) {
      const engine::Vector3 p(engine::Random::Range(bounds.min.x, bounds.max.x), 0,
                              engine::Random::Range(bounds.min.y, bounds.max.y));
      if (engine::NavMesh::SamplePosition(p, hit, 0.5f, 1 << engine::NavMesh::kWalkable))
        return hit.position;
    }
  }

  engine::MemoryPreferences prefs_;
  engine::testing::TestWorld world_{"Bench"};
  Game::Player::BaseCharacter* monster_ = nullptr;
  float radius_ = 10;
  float angle_ = 0;
  bool ok_ = false;
};

void BM_CrowdsFleeing(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const int stickmen = static_cast<int>(state.range(0));
  const int groups = static_cast<int>(state.range(1));
  CrowdCity city(stickmen, std::max(groups, 1));
  if (!city.Ok()) {
    state.SkipWithError("the level did not build");
    return;
  }
  const long long before = bench::AllocationCount();
  for (auto _ : state) city.Frame();
  const long long made = bench::AllocationCount() - before;
  state.counters["allocs/frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["stickmen"] = city.LivingStickmen();
}
BENCHMARK(BM_CrowdsFleeing)
    ->Args({0, 0})
    ->Args({100, 5})
    ->Args({300, 15})
    ->Args({1000, 50})
    // The same 20 s of game time for every size: the crowds bunch up as they flee, so a longer
    // run would cost more per frame.
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

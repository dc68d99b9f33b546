#pragma once
// A flat street with its navigation mesh, the level's progress bar and stickmen tally, the real
// monster, and crowds built from the city kit's "[CrowdPlace]" as a level file builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/crowds/group.h"
#include "game/city/crowds/stickmen.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/ui/progress_bar.h"
#include "game/ui/stickmens_counter.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_places.h"
#include "monster_world.h"
#include "scenes/content.h"

class CrowdFixture : public MonsterWorldTest {
 protected:
  using Group = Game::Stickmens::Group;
  using Stickmen = Game::Stickmens::Stickmen;
  using ProgressBar = UI::ProgressBar;
  using Vector3 = engine::Vector3;

  static constexpr float kFrame = 1.0f / 30;
  // Where the monster waits, far from every crowd.
  inline static const Vector3 kAway{14, 0, 14};

  CrowdFixture() : MonsterWorldTest(32) {
    world.Create("Navigation").AddComponent<engine::NavMeshSurface>();
    bar = &world.CreateWith<ProgressBar>("Bar");
    tally = &world.CreateWith<UI::StickmensCounter>("Tally");
    Core::Tools::BufferManager::Add("CurrentMonster", 0);
    monster = &Prefab(Scenes::City::MONSTER_PREFAB);
    monster->GetTransform().SetPosition(kAway);
  }


  // A crowd of `count` at `at`, alive and spawned.
  Group& Crowd(const Vector3& at, int count, const engine::Vector2& spawnArea = {3, 2},
               const engine::Vector2& movingArea = {30, 30}) {
    // As a level file does: the place is built and given its numbers before it comes alive.
    engine::GameObject& holder = world.Create("Crowds");
    holder.SetActive(false);
    engine::GameObject& place = *world.GetWorld().Get<engine::Resources>()->InstantiatePrefab(
        Scenes::City::CROWD_PLACE_PREFAB, holder.GetTransform());
    place.GetTransform().SetPosition(at);
    engine::SetFields(
        *place.GetComponent<Scenes::City::CrowdPlace>(),
        {{"_spawnCount", count}, {"_spawnArea", spawnArea}, {"_maxMovingArea", movingArea}});
    holder.SetActive(true);
    world.Step(1, kFrame);
    return *place.GetComponent<Group>();
  }

  // The crowd's living stickmen (the template under the group is asleep and not one of them).
  std::vector<Stickmen*> Members(const Group& group) const {
    std::vector<Stickmen*> members;
    for (const Group::SpawnedStickmenInfo& info : group.Info())
      if (Stickmen* s = info.stickmen.Get()) members.push_back(s);
    return members;
  }
  std::vector<Stickmen*> LiveStickmen() const {
    return world.GetScene().FindObjectsOfType<Stickmen>();
  }

  void MonsterAt(const Vector3& p) { monster->GetTransform().SetPosition(p); }
  void Run(float seconds) { world.StepSeconds(seconds, kFrame); }

  static bool OnMesh(const Vector3& p, float tolerance = 0.05f) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(p, hit, 1, 1 << engine::NavMesh::kWalkable) &&
           glm::length(engine::Vector2(hit.position.x - p.x, hit.position.z - p.z)) <= tolerance;
  }

  ProgressBar* bar = nullptr;
  UI::StickmensCounter* tally = nullptr;
  engine::GameObject* monster = nullptr;
};

#pragma once
// The places a city level's actors start from, as the level file puts them: where they stand is
// the object's pose, and what they need to start is kept in these small components under the
// names the actors' own fields have, so that the file says where each stands and how many.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "scenes/city/street_grid.h"

namespace Scenes::City {

// Where the monster stands and which way it faces when the level starts.
class MonsterStart final : public engine::Component {
 public:
  static void Fields(engine::FieldList<MonsterStart>&) {}
};

// A crowd of stickmen: `_spawnCount` of them appear in the `_spawnArea` rectangle (x and z
// extents, on the world's axes) round the place, and flee inside `_maxMovingArea`, centred on
// the world origin. The place's prefab makes it a crowd (a Game::Stickmens::Group beside it),
// and when it comes alive it hands the group these numbers.
class CrowdPlace final : public engine::Component {
 public:
  void Awake() override;

  static void Fields(engine::FieldList<CrowdPlace>& f) {
    f.Add("_spawnCount", &CrowdPlace::_spawnCount);
    f.Add("_spawnArea", &CrowdPlace::_spawnArea);
    f.Add("_maxMovingArea", &CrowdPlace::_maxMovingArea);
  }
  int SpawnCount() const { return _spawnCount; }
  engine::Vector2 SpawnArea() const { return _spawnArea; }
  engine::Vector2 MaxMovingArea() const { return _maxMovingArea; }
  GroundRect SpawnRect() const {
    const engine::Vector3 p = GetTransform().Position();
    return GroundRect::Around({p.x, p.z}, _spawnArea);
  }

 private:
  int _spawnCount = 20;
  engine::Vector2 _spawnArea{2, 2};
  engine::Vector2 _maxMovingArea{20, 20};
};

// A point a gold stickman may start from; the level keeps a few of them (the level manager's
// `_goldStickmensCount`) and removes the rest. The place's prefab makes it a gold spawn point (a
// Game::Stickmens::GoldSpawn beside it), which the level file gives its moving area.
class GoldSpawnPlace final : public engine::Component {
 public:
  static void Fields(engine::FieldList<GoldSpawnPlace>&) {}
};

}  // namespace Scenes::City

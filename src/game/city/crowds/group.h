#pragma once
// A crowd of stickmen. When first run it spawns _spawnCount stickmen from _template in the
// _spawnArea rectangle round itself (as its siblings), registers each on the level's progress bar
// as a percent element and on its "stickmens" counter, and listens for their deaths.
//
// The group's own object is the crowd's invisible anchor, moved by its own agent. While the
// monster is closer than _distance the crowd flees: every _updateTime the anchor plans a flee step
// (RunFrom) over the "Walkable" mesh inside _maxMovingArea (centred on the world origin), and
// every frame each stickman is sent to its own offset from the anchor. When the monster is
// farther than _distance the stickmen come to rest and the anchor halts. Nothing is planned while
// the level is paused.
//
// After every death OnChangedCount is raised; the group destroys itself with its last stickman.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/city/crowds/stickmen.h"
#include "game/ui/stickmens_counter.h"

namespace Game::Stickmens {

class Group : public engine::Component {
 public:
  static constexpr const char* WALKABLE_AREA = "Walkable";
  // A flee step that moves the anchor less than this on x or on z runs along an axis (or nowhere).
  static constexpr float MIN_STEP = 0.1f;
  // How far the snap of a flee step may look, in flee steps.
  static constexpr float SNAP_STEPS = 5;
  // How far from the world origin the way out of a corner is looked for.
  static constexpr float ORIGIN_SEARCH = 100;

  struct SpawnedStickmenInfo {
    engine::Handle<Stickmen> stickmen;
    engine::Vector3 offset{0};
    engine::EventToken deathToken;
  };

  static void Fields(engine::FieldList<Group>& f) {
    f.Add("_distance", &Group::_distance);
    f.Add("_agent", &Group::_agent);
    f.Add("_multiplyBy", &Group::_multiplyBy);
    f.Add("_updateTime", &Group::_updateTime);
    f.Add("_maxMovingArea", &Group::_maxMovingArea);
    f.Add("_template", &Group::_template);
    f.Add("_spawnArea", &Group::_spawnArea);
    f.Add("_spawnCount", &Group::_spawnCount);
  }

  engine::Event<> OnChangedCount;

  int CountOfStickmens() const { return static_cast<int>(_info.size()); }
  // The average position of the living stickmen; only meaningful while one lives.
  engine::Vector3 Center() const;
  const std::vector<SpawnedStickmenInfo>& Info() const { return _info; }
  bool IsMoving() const { return _isMoving; }
  engine::Vector2 MaxMovingArea() const { return _maxMovingArea; }
  float UpdateTime() const { return _updateTime; }
  float Timer() const { return _timer; }

  // One flee step: face away from the monster and send the anchor _multiplyBy along that way, or,
  // cornered, toward the world origin with the next planning three periods away.
  void RunFrom();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Spawn();
  void OnStickmenDeath(Stickmen& stickmen);
  bool InsideMovingArea(const engine::Vector3& point) const;

  float _distance = 5;
  engine::Handle<engine::NavMeshAgent> _agent;
  float _multiplyBy = 2;
  float _updateTime = 0.25f;
  engine::Vector2 _maxMovingArea{20, 20};
  engine::Handle<Stickmen> _template;
  engine::Vector2 _spawnArea{2, 2};
  int _spawnCount = 20;
  engine::Handle<engine::GameObject> _player;
  engine::Handle<UI::StickmensCounter> _counter;
  std::vector<SpawnedStickmenInfo> _info;
  bool _isMoving = false;
  float _timer = 0;
  int _walkableMask = 0;
};

}  // namespace Game::Stickmens

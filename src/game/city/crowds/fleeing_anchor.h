#pragma once
// The invisible anchor a crowd (Group) or a gold stickman (GoldSpawn) follows, moved by its own
// agent. While the monster is closer than _distance the anchor flees: every _updateTime it plans
// a flee step (RunFrom) over the "Walkable" mesh inside _maxMovingArea (centred on the world
// origin), and every frame its followers are sent after it (FollowAnchor). When the monster is
// farther than _distance the followers come to rest (ComeToRest) and the anchor halts. Nothing is
// planned while the level is paused.
//
// Base is the component the anchor is (engine::Component for a crowd, Game::GoldSpawnPoint for a
// gold spawn point); the two kinds are instantiated in fleeing_anchor.cpp.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {
class GameObject;
}

namespace Game::Stickmens {

template <class Base>
class FleeingAnchor : public Base {
 public:
  static constexpr const char* WALKABLE_AREA = "Walkable";
  // A flee step that moves the anchor less than this on x or on z runs along an axis (or nowhere).
  static constexpr float MIN_STEP = 0.1f;
  // How far the snap of a flee step may look, in flee steps.
  static constexpr float SNAP_STEPS = 5;
  // How far from the world origin the way out of a corner is looked for.
  static constexpr float ORIGIN_SEARCH = 100;

  bool IsMoving() const { return _isMoving; }
  engine::Vector2 MaxMovingArea() const { return _maxMovingArea; }
  float UpdateTime() const { return _updateTime; }
  float Timer() const { return _timer; }

  // One flee step: face away from the monster and send the anchor _multiplyBy along that way, or,
  // cornered, toward the world origin with the next planning three periods away.
  void RunFrom();

 protected:
  template <class T>
  static void AnchorFields(engine::FieldList<T>& f) {
    f.Add("_distance", &FleeingAnchor::_distance);
    f.Add("_agent", &FleeingAnchor::_agent);
    f.Add("_multiplyBy", &FleeingAnchor::_multiplyBy);
    f.Add("_updateTime", &FleeingAnchor::_updateTime);
    f.Add("_maxMovingArea", &FleeingAnchor::_maxMovingArea);
  }

  // Finds the scene's monster (logged when there is none: nothing flees then) and the walkable
  // area; call when the anchor starts.
  void FindMonster(const char* what);
  // The frame of the anchor: plan, lead the followers, start or stop fleeing.
  void UpdateFlight();
  // Sends every follower after the anchor standing at `anchor`.
  virtual void FollowAnchor(const engine::Vector3& anchor) = 0;
  // The monster is left behind: every follower comes to rest.
  virtual void ComeToRest() = 0;

  // The nearest point of the walkable mesh to `at` within `range`.
  bool SampleWalkable(const engine::Vector3& at, float range, engine::Vector3& found) const;

  float _distance = 5;
  engine::Handle<engine::NavMeshAgent> _agent;
  float _multiplyBy = 2;
  float _updateTime = 0.25f;
  engine::Vector2 _maxMovingArea{20, 20};
  engine::Handle<engine::GameObject> _player;
  bool _isMoving = false;
  float _timer = 0;
  int _walkableMask = 0;

 private:
  bool InsideMovingArea(const engine::Vector3& point) const;
};

}  // namespace Game::Stickmens

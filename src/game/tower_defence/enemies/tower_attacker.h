#pragma once
// What the attackers that fire at the tower share (SWAT, Jeep, Tank): when they come alive they
// find the level's Tower and vary their firing distance by up to a unit either way, so that a wave
// does not stop on one ring. Each frame they drive their agent towards the tower while farther than
// _distance and stop within it; while the level is paused or decided (or the kind holds, as a
// frozen soldier does) they stand still. The kinds hear only the changes: Hold and Go when the
// standing still begins and ends, SetOff and Arrive when the approach does.

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/tower_defence/enemies/enemy.h"
#include "game/tower_defence/tower.h"

namespace TD::Enemies {

class TowerAttacker : public Enemy {
 public:
  static constexpr float DISTANCE_SPREAD = 1;

  template <class T>
  static void AttackerFields(engine::FieldList<T>& f) {
    EnemyFields(f);
    f.Add("_rotationSpeed", &TowerAttacker::_rotationSpeed);
    f.Add("_agent", &TowerAttacker::_agent);
    f.Add("_distance", &TowerAttacker::_distance);
  }

  float Distance() const { return _distance; }
  bool IsMoving() const { return _isMoving; }
  Tower* PlayerTower() const { return _playerTower.Get(); }

  void Awake() override;
  void Update() override;

 protected:
  // The kind stands still on its own account (a frozen soldier).
  virtual bool Holds() const { return false; }
  // The kind takes no part in the approach any more (a soldier of stone).
  virtual bool Stopped() const { return false; }
  virtual void Hold() {}
  virtual void Go() {}
  virtual void SetOff() {}
  virtual void Arrive() {}
  // After the approach, every frame it runs: whether the tower is within reach.
  virtual void Aim(bool /*inReach*/) {}

  // Where to look at the tower from `from`, level with it.
  engine::Vector3 TowerPointFrom(const engine::Vector3& from) const;

  float _rotationSpeed = 2;
  engine::Handle<engine::NavMeshAgent> _agent;
  float _distance = 10;

 private:
  void StopAgent();

  bool _isMoving = false;
  bool _held = false;
  engine::Handle<Tower> _playerTower;
};

}  // namespace TD::Enemies

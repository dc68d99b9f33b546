/*
 * Turns conditions tested every frame into single calls of the subclass hooks, with _held and
 * _isMoving remembering what was last reported. Update tests in a fixed order: dead or stopped,
 * then held, then the approach, then Aim. Without a tower, holding still works but the approach
 * and Aim do not run.
 */
#include "game/tower_defence/enemies/tower_attacker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace TD::Enemies {

using engine::Vector3;

void TowerAttacker::Awake() {
  _distance += engine::Random::Range(-DISTANCE_SPREAD, DISTANCE_SPREAD);
  _playerTower = GetGameObject().GetScene().FindObjectOfType<Tower>();
  if (!_playerTower)
    engine::Log::Error(engine::Log::Cat("Attacker \"", GetGameObject().Name(),
                                        "\": the level has no tower to attack"));
}

Vector3 TowerAttacker::TowerPointFrom(const Vector3& from) const {
  Vector3 at = _playerTower ? _playerTower->GetTransform().Position() : from;
  at.y = from.y;
  return at;
}

void TowerAttacker::StopAgent() {
  _isMoving = false;
  if (engine::NavMeshAgent* agent = _agent.Get(); agent && !agent->IsStopped())
    agent->SetIsStopped(true);
}

void TowerAttacker::Update() {
  if (IsDead() || Stopped()) return;
  if (LevelHolds() || Holds()) {
    if (!_held) {
      _held = true;
      Hold();
    }
    // This also clears _isMoving, so an attacker released out of range sets off afresh, with its
    // destination given again.
    StopAgent();
    return;
  }
  if (_held) {
    _held = false;
    Go();
  }
  const Tower* tower = _playerTower.Get();
  if (!tower) return;
  const Vector3 self = GetTransform().Position();
  // Height does not count, as the tower's point is taken at the attacker's own level.
  const float distance = engine::math::Distance(TowerPointFrom(self), self);
  if (distance > _distance && !_isMoving) {
    _isMoving = true;
    if (engine::NavMeshAgent* agent = _agent.Get()) {
      agent->SetIsStopped(false);
      agent->SetDestination(tower->GetTransform().Position());
    }
    SetOff();
  } else if (distance < _distance && _isMoving) {
    StopAgent();
    Arrive();
  }
  Aim(distance < _distance);
}

}  // namespace TD::Enemies

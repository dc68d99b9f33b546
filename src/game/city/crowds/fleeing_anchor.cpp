/*
 * Steers an anchor away from the monster and has its followers trail it. FindMonster must run
 * first, as it supplies both the monster and the area mask; UpdateFlight then runs each frame,
 * calling RunFrom whenever the planning period is up. RunFrom and UpdateFlight share _timer, which
 * RunFrom may push below zero to delay the next plan.
 */
#include "game/city/crowds/fleeing_anchor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "game/city/level/level_actors.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"

namespace Game::Stickmens {

using engine::Vector3;

template <class Base>
void FleeingAnchor<Base>::FindMonster(const char* what) {
  engine::GameObject& self = this->GetGameObject();
  if (auto* character = self.GetScene().template FindObjectOfType<Player::BaseCharacter>())
    _player = character->GetGameObject();
  else
    engine::Log::Error(
        engine::Log::Cat(what, " \"", self.Name(), "\": no monster in the scene; it never flees"));
  const int walkable = engine::NavMesh::GetAreaFromName(WALKABLE_AREA);
  // The area's index becomes one bit of the mask: index 3 gives 8. An unknown area gives 0, a mask
  // that admits no area.
  _walkableMask = walkable >= 0 ? 1 << walkable : 0;
}

template <class Base>
void FleeingAnchor<Base>::UpdateFlight() {
  // A pause stops planning and leading only; the distance checks below still run.
  if (_isMoving && !LevelManager::IsPaused()) {
    _timer += this->GetTime().DeltaTime();
    if (_timer >= _updateTime) {
      // Reset before the call, since a cornered RunFrom sets its own negative value, which a later
      // reset would wipe out.
      _timer = 0;
      RunFrom();
    }
    FollowAnchor(this->GetTransform().Position());
  }
  const engine::GameObject* player = _player.Get();
  if (!player) return;
  const float d =
      engine::math::Distance(this->GetTransform().Position(), player->GetTransform().Position());
  // Both comparisons are strict, so at exactly _distance the anchor keeps its present state. The
  // first plan comes one period after the flight starts.
  if (d < _distance && !_isMoving) {
    _isMoving = true;
    _timer = 0;
    return;
  }
  if (d > _distance && _isMoving) {
    ComeToRest();
    _isMoving = false;
    if (engine::NavMeshAgent* agent = _agent.Get())
      agent->SetDestination(this->GetTransform().Position());
  }
}

template <class Base>
void FleeingAnchor<Base>::RunFrom() {
  engine::NavMeshAgent* agent = _agent.Get();
  const engine::GameObject* player = _player.Get();
  if (!agent || !player) return;
  engine::Transform& anchor = this->GetTransform();
  const Vector3 from = anchor.Position();
  Vector3 away = from - player->GetTransform().Position();
  // Flattened so that a height difference does not tilt the anchor.
  away.y = 0;
  // A monster standing on the anchor gives no way: keep the one the anchor faces.
  if (engine::math::Magnitude(away) > engine::math::kEpsilon)
    anchor.SetRotation(engine::math::LookRotation(away));
  Vector3 candidate = from + anchor.Forward() * _multiplyBy;
  // With an area 20 wide x stays within -10 to 10: from 9.5, a step of 2 along x aims at 11.5 and
  // is cut to 10.
  candidate.x = engine::math::Clamp(candidate.x, -_maxMovingArea.x / 2, _maxMovingArea.x / 2);
  candidate.z = engine::math::Clamp(candidate.z, -_maxMovingArea.y / 2, _maxMovingArea.y / 2);
  Vector3 step;
  // The snap can land outside the area, hence the second check. Both axes must change by MIN_STEP:
  // going from x 9.95 to 10 is only 0.05 and counts as cornered.
  if (SampleWalkable(candidate, _multiplyBy * SNAP_STEPS, step) && InsideMovingArea(step) &&
      std::abs(step.x - from.x) >= MIN_STEP && std::abs(step.z - from.z) >= MIN_STEP) {
    agent->SetDestination(step);
    return;
  }
  if (SampleWalkable(Vector3(0), ORIGIN_SEARCH, step)) agent->SetDestination(step);
  // With a period of 0.25 the timer starts at -0.5 and needs 0.75 s to come due, giving the anchor
  // time to leave the corner.
  _timer = -2 * _updateTime;
}

template <class Base>
bool FleeingAnchor<Base>::SampleWalkable(const Vector3& at, float range, Vector3& found) const {
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(at, hit, range, _walkableMask)) return false;
  found = hit.position;
  return true;
}

template <class Base>
bool FleeingAnchor<Base>::InsideMovingArea(const Vector3& point) const {
  return std::abs(point.x) <= _maxMovingArea.x / 2 && std::abs(point.z) <= _maxMovingArea.y / 2;
}

// The member definitions live in this source file, so a further Base needs its own line here to
// link.
template class FleeingAnchor<engine::Component>;
template class FleeingAnchor<GoldSpawnPoint>;

}  // namespace Game::Stickmens

/*
 * Drives the transport through a route fixed in Awake: to a stop point, a wait while the
 * passengers get out, then to an exit point where it removes itself. Update picks the current
 * target from _isStopedForUnpack and compares flat distances to it. Unpack empties the vehicle and
 * starts the timer that sets that flag, which turns the next Update towards the exit.
 */
#include "game/tower_defence/enemies/armored_track.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/tower_defence/level_manager.h"
#include "game/tower_defence/progress_counter.h"

namespace TD::Enemies {

using engine::Vector3;

namespace {

// Height is left out, so points lying above or below the track still count as reached.
float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

int ArmoredTrack::PartnerOf(int index, int count) {
  if (count <= 0) return 0;
  const int partner = index % 2 == 0 ? index + PARTNER_OFFSET : index - PARTNER_OFFSET;
  // The remainder can be negative in C++, hence the added count. With six points, index 1 gives -2
  // and wraps to 4, and index 4 gives 7 and wraps to 1.
  return ((partner % count) + count) % count;
}

void ArmoredTrack::Awake() {
  _levelManager = GetGameObject().GetScene().FindObjectOfType<LevelManager>();
  const LevelManager* manager = _levelManager.Get();
  const Vector3 self = GetTransform().Position();
  if (manager) {
    const auto& points = manager->SpawnPoints();
    const int count = static_cast<int>(points.size());
    for (int a = 0; a < count; ++a) {
      const engine::GameObject* entry = points[static_cast<std::size_t>(a)].Get();
      if (!entry || Flat(entry->GetTransform().Position(), self) > ENTRY_RADIUS) continue;
      const engine::GameObject* partner =
          points[static_cast<std::size_t>(PartnerOf(a, count))].Get();
      // Only the first entry point in range is considered; if its partner is empty, the track
      // falls back to unloading on the spot.
      if (!partner) break;
      const engine::Transform& exit = partner->GetTransform();
      _stopPoint = (self + exit.Position()) * 0.5f;
      _outPoint = exit.Position() - exit.Forward() * OUT_DISTANCE;
      return;
    }
  }
  // Without a route it unloads where it stands and leaves from there.
  engine::Log::Error(engine::Log::Cat("Armoured track \"", GetGameObject().Name(),
                                      "\": no spawn point of the level manager within ",
                                      ENTRY_RADIUS, " units; it unloads where it stands"));
  _stopPoint = self;
  _outPoint = self;
}

void ArmoredTrack::StopAgent() {
  _isMoving = false;
  if (engine::NavMeshAgent* agent = _agent.Get(); agent && !agent->IsStopped())
    agent->SetIsStopped(true);
}

void ArmoredTrack::Update() {
  if (IsDead()) return;
  if (LevelHolds()) {
    // Stopping also clears _isMoving, which makes the branch below give the agent its destination
    // again once the level resumes.
    StopAgent();
    return;
  }
  const Vector3 target = _isStopedForUnpack ? _outPoint : _stopPoint;
  const float distance = Flat(target, GetTransform().Position());
  // The destination is set once per leg, not on every frame.
  if (distance > ARRIVAL_DISTANCE && !_isMoving) {
    _isMoving = true;
    if (engine::NavMeshAgent* agent = _agent.Get()) {
      agent->SetIsStopped(false);
      agent->SetDestination(target);
    }
  } else if (distance <= ARRIVAL_DISTANCE && (_isMoving || !_unpacked || _isStopedForUnpack)) {
    // Also a track that comes alive at its stop, or is sent out from where it unloaded.
    StopAgent();
    if (_isStopedForUnpack)
      Destroy();
    else if (!_unpacked)
      Unpack();
  }
}

void ArmoredTrack::Unpack() {
  _unpacked = true;
  LevelManager* manager = _levelManager.Get();
  for (const engine::Handle<Enemy>& handle : _objectsForUnpack) {
    Enemy* passenger = handle.Get();
    if (!passenger) continue;
    // Moved out before the track can be removed, since children are destroyed along with their
    // parent.
    passenger->GetTransform().SetParent(GetTransform().Parent());
    passenger->GetGameObject().SetActive(true);
    if (manager) manager->AddNewEnemy(*passenger);
  }
  _objectsForUnpack.clear();
  // Until this fires, Update finds the track at its stop, not moving and already unpacked, and
  // does nothing. Without a route the exit is the same spot, so the track is removed on the next
  // running Update.
  _unpackTimer = engine::tween::DelayedCall(UNPACK_TIME, [this] {
                   _isStopedForUnpack = true;
                 }).SetTarget(*this);
}

void ArmoredTrack::Crashed() {
  ProgressCounter::AddCounterElement(ProgressCounter::CARS);
  ProgressCounter::CompleteCounterElement(ProgressCounter::CARS);
  LeaveWreck(_deadModel.Get());
}

void ArmoredTrack::OnDestroy() {
  // The override replaces the base version, so it must call it to have the acid tween killed as
  // well.
  Enemy::OnDestroy();
  _unpackTimer.Kill();
}

}  // namespace TD::Enemies

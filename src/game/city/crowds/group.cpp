#include "game/city/crowds/group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/ui/navigator.h"
#include "game/ui/progress_bar.h"

namespace Game::Stickmens {

using engine::Vector3;

Vector3 Group::Center() const {
  Vector3 sum{0};
  int living = 0;
  for (const SpawnedStickmenInfo& info : _info)
    if (const Stickmen* stickmen = info.stickmen.Get()) {
      sum += stickmen->GetTransform().Position();
      ++living;
    }
  return living > 0 ? sum / static_cast<float>(living) : GetTransform().Position();
}

void Group::Start() {
  if (auto* character = GetGameObject().GetScene().FindObjectOfType<Player::BaseCharacter>())
    _player = character->GetGameObject();
  else
    engine::Log::Error(engine::Log::Cat("Group \"", GetGameObject().Name(),
                                        "\": no monster in the scene; the crowd never flees"));
  _counter = GetGameObject().GetScene().FindObjectOfType<UI::StickmensCounter>();
  const int walkable = engine::NavMesh::GetAreaFromName(WALKABLE_AREA);
  _walkableMask = walkable >= 0 ? 1 << walkable : 0;
  Spawn();
  UI::Navigator::Navigator::AddGroupToNavigator(*this);
}

void Group::Spawn() {
  const Stickmen* original = _template.Get();
  if (!original) {
    engine::Log::Error(
        engine::Log::Cat("Group \"", GetGameObject().Name(), "\": no stickman template"));
    return;
  }
  engine::Transform& anchor = GetTransform();
  const Vector3 at = anchor.Position();
  _info.reserve(static_cast<std::size_t>(std::max(_spawnCount, 0)));
  for (int i = 0; i < _spawnCount; ++i) {
    const Vector3 offset{engine::Random::Range(-_spawnArea.x / 2, _spawnArea.x / 2), 0,
                         engine::Random::Range(-_spawnArea.y / 2, _spawnArea.y / 2)};
    engine::GameObject& copy = engine::Instantiate(original->GetGameObject(), at + offset,
                                                   anchor.Rotation(), anchor.Parent());
    copy.SetActive(true);
    auto* stickmen = copy.GetComponent<Stickmen>();
    stickmen->SetCounter(_counter.Get());
    SpawnedStickmenInfo& info = _info.emplace_back();
    info.stickmen = stickmen;
    info.offset = offset;
    info.deathToken =
        stickmen->OnDeath.Subscribe([this](Stickmen& dead) { OnStickmenDeath(dead); });
    UI::ProgressBar::AddElement(copy, true);
    UI::ProgressBar::AddCounterElement(UI::ProgressBar::STICKMENS);
  }
}

void Group::Update() {
  if (_isMoving && !LevelManager::IsPaused()) {
    _timer += GetTime().DeltaTime();
    if (_timer >= _updateTime) {
      _timer = 0;
      RunFrom();
    }
    const Vector3 anchor = GetTransform().Position();
    for (SpawnedStickmenInfo& info : _info)
      if (Stickmen* stickmen = info.stickmen.Get()) stickmen->SetTarget(anchor + info.offset);
  }
  const engine::GameObject* player = _player.Get();
  if (!player) return;
  const float d =
      engine::math::Distance(GetTransform().Position(), player->GetTransform().Position());
  if (d < _distance && !_isMoving) {
    _isMoving = true;
    _timer = 0;
    return;
  }
  if (d > _distance && _isMoving) {
    for (SpawnedStickmenInfo& info : _info)
      if (Stickmen* stickmen = info.stickmen.Get()) stickmen->Stop();
    _isMoving = false;
    if (engine::NavMeshAgent* agent = _agent.Get())
      agent->SetDestination(GetTransform().Position());
  }
}

void Group::RunFrom() {
  engine::NavMeshAgent* agent = _agent.Get();
  const engine::GameObject* player = _player.Get();
  if (!agent || !player) return;
  engine::Transform& anchor = GetTransform();
  const Vector3 from = anchor.Position();
  Vector3 away = from - player->GetTransform().Position();
  away.y = 0;
  // A monster standing on the anchor gives no way: keep the one the anchor faces.
  if (engine::math::Magnitude(away) > engine::math::kEpsilon)
    anchor.SetRotation(engine::math::LookRotation(away));
  Vector3 candidate = from + anchor.Forward() * _multiplyBy;
  candidate.x = engine::math::Clamp(candidate.x, -_maxMovingArea.x / 2, _maxMovingArea.x / 2);
  candidate.z = engine::math::Clamp(candidate.z, -_maxMovingArea.y / 2, _maxMovingArea.y / 2);
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(candidate, hit, _multiplyBy * SNAP_STEPS, _walkableMask) &&
      InsideMovingArea(hit.position) && std::abs(hit.position.x - from.x) >= MIN_STEP &&
      std::abs(hit.position.z - from.z) >= MIN_STEP) {
    agent->SetDestination(hit.position);
    return;
  }
  if (engine::NavMesh::SamplePosition(Vector3(0), hit, ORIGIN_SEARCH, _walkableMask))
    agent->SetDestination(hit.position);
  _timer = -2 * _updateTime;
}

bool Group::InsideMovingArea(const Vector3& point) const {
  return std::abs(point.x) <= _maxMovingArea.x / 2 && std::abs(point.z) <= _maxMovingArea.y / 2;
}

void Group::OnStickmenDeath(Stickmen& stickmen) {
  for (auto it = _info.begin(); it != _info.end(); ++it) {
    if (it->stickmen.Get() != &stickmen) continue;
    stickmen.OnDeath.Unsubscribe(it->deathToken);
    _info.erase(it);
    break;
  }
  UI::ProgressBar::CompleteElement(stickmen.GetGameObject(), true);
  UI::ProgressBar::CompleteCounterElement(UI::ProgressBar::STICKMENS);
  OnChangedCount.Raise();
  if (_info.empty()) engine::Destroy(GetGameObject());
}

void Group::OnDestroy() {
  for (SpawnedStickmenInfo& info : _info)
    if (Stickmen* stickmen = info.stickmen.Get()) stickmen->OnDeath.Unsubscribe(info.deathToken);
}

}  // namespace Game::Stickmens

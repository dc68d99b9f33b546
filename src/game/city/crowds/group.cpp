/*
 * Spawns a crowd round the group's object and steers it through _info, the list of stickmen whose
 * death has not been raised yet. Start() finds the counter before Spawn(), which passes it to the
 * copies. A stickman's OnDeath leads back to OnStickmenDeath(), which shrinks the list and ends
 * the group when it is empty.
 */
#include "game/city/crowds/group.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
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
  // With nobody living the division would be by zero, so the group's own position stands in.
  return living > 0 ? sum / static_cast<float>(living) : GetTransform().Position();
}

void Group::Start() {
  FindMonster("Group");
  _counter = GetGameObject().GetScene().FindObjectOfType<UI::StickmensCounter>();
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
  // A negative count cast to std::size_t would ask for an enormous reservation, hence the clamp to
  // 0.
  _info.reserve(static_cast<std::size_t>(std::max(_spawnCount, 0)));
  for (int i = 0; i < _spawnCount; ++i) {
    // The area is centred on the group: with _spawnArea {2, 2}, x and z each fall between -1 and
    // 1.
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

void Group::FollowAnchor(const Vector3& anchor) {
  for (SpawnedStickmenInfo& info : _info)
    if (Stickmen* stickmen = info.stickmen.Get()) stickmen->SetTarget(anchor + info.offset);
}

void Group::ComeToRest() {
  for (SpawnedStickmenInfo& info : _info)
    if (Stickmen* stickmen = info.stickmen.Get()) stickmen->Stop();
}

// Runs while the stickman is still raising OnDeath, so its object is still there for the progress
// bar. Unsubscribing also keeps a petrified stickman, which raises OnDeath again when crushed,
// from being counted twice.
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

// The handlers capture this, and the stickmen are siblings that may outlive the group, so the
// remaining subscriptions must go with it.
void Group::OnDestroy() {
  for (SpawnedStickmenInfo& info : _info)
    if (Stickmen* stickmen = info.stickmen.Get()) stickmen->OnDeath.Unsubscribe(info.deathToken);
}

}  // namespace Game::Stickmens

/*
 * Sorts the colliders that enter and leave a zone into four lists of handles by tag. Enter and
 * Exit pick the list through the same tests, character tags first and the destructible lookup
 * second, so an exit takes back one matching entry. Handles of destroyed objects stay listed until
 * Prune, and until then they still count in Empty.
 */
#include "game/city/attacks/attack_targets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace Game::Player::MonsterAttacks {

namespace {

// A zone seldom holds more than a crowd's worth; room for it up front keeps entering cheap.
constexpr std::size_t kReserve = 32;

template <class T>
void RemoveOne(std::vector<engine::Handle<T>>& list, const T* object) {
  // Only the first match goes: an object entered through two colliders is listed as [A, A], and
  // one exit leaves [A]. An object that is not listed changes nothing.
  const auto it = std::find_if(list.begin(), list.end(),
                               [object](const engine::Handle<T>& h) { return h.Get() == object; });
  if (it != list.end()) list.erase(it);
}

template <class T>
void DropDestroyed(std::vector<engine::Handle<T>>& list) {
  std::erase_if(list, [](const engine::Handle<T>& h) { return h.Get() == nullptr; });
}

}  // namespace

TargetLists::TargetLists(DestroyableFilter filter) : _filter(filter) {
  _stickmens.reserve(kReserve);
  _swat.reserve(kReserve);
  _enemy.reserve(kReserve);
  _destroyableObjects.reserve(kReserve);
}

std::vector<engine::Handle<engine::GameObject>>* TargetLists::ListFor(
    const engine::GameObject& object) {
  if (object.CompareTag(STICKMEN_TAG)) return &_stickmens;
  if (object.CompareTag(SWAT_TAG)) return &_swat;
  if (object.CompareTag(ENEMY_TAG)) return &_enemy;
  return nullptr;
}

DestroyableTarget* TargetLists::Destroyable(engine::Collider& other) const {
  if (_filter == DestroyableFilter::None || !other.CompareTag(DESTROYABLE_OBJECT_TAG))
    return nullptr;
  // The tag is read from the collider, but the component may sit on an ancestor, so several tagged
  // parts of one building add the same target once each.
  DestroyableTarget* target = other.GetComponentInParent<DestroyableTarget>();
  if (!target) return nullptr;
  const bool hurts = _filter == DestroyableFilter::Crashable ? target->IsCrashableObject()
                                                             : target->IsBurningObject();
  return hurts ? target : nullptr;
}

void TargetLists::Enter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (auto* list = ListFor(object)) {
    // Duplicates are kept on purpose: the entries count colliders, and Exit relies on finding one
    // for each.
    list->emplace_back(&object);
  } else if (DestroyableTarget* target = Destroyable(other)) {
    _destroyableObjects.emplace_back(target);
  }
}

void TargetLists::Exit(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (auto* list = ListFor(object)) {
    RemoveOne(*list, &object);
  } else if (DestroyableTarget* target = Destroyable(other)) {
    RemoveOne(_destroyableObjects, static_cast<const DestroyableTarget*>(target));
  }
}

void TargetLists::Prune() {
  DropDestroyed(_stickmens);
  DropDestroyed(_swat);
  DropDestroyed(_enemy);
  DropDestroyed(_destroyableObjects);
}

bool TargetLists::Empty() const {
  return _stickmens.empty() && _swat.empty() && _enemy.empty() && _destroyableObjects.empty();
}

}  // namespace Game::Player::MonsterAttacks

#pragma once
// What the search zones of the monster's melee, fire and ice attacks hold: the victims inside a
// zone, found by the tag of the collider that entered it. "Stickmen", "SWAT" and "Enemy" count the
// tagged object itself; "DestroyableObject" counts the destructible on that object or on its
// nearest ancestor, and only one the attack can hurt (a crashable one for the swing, a burnable
// one for the breath; the ice blast takes none). Leaving removes one occurrence, so a victim with
// two colliders in the zone stays listed until both have left. Entries whose objects have been
// destroyed stay until Prune(), which each attack calls before it decides.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/city/destructibles/destroyable_object.h"

namespace engine {
class Collider;
}

namespace Game::Player::MonsterAttacks {

inline constexpr const char* STICKMEN_TAG = "Stickmen";
inline constexpr const char* SWAT_TAG = "SWAT";
inline constexpr const char* ENEMY_TAG = "Enemy";
inline constexpr const char* DESTROYABLE_OBJECT_TAG = "DestroyableObject";

// The city's destructible objects: a swing lists those it crashes, fire those that burn.
using DestroyableTarget = Game::DestroyableObjects::DestroyableObject;

// Which destructible objects a zone lists.
enum class DestroyableFilter { Crashable, Burning, None };

class TargetLists {
 public:
  explicit TargetLists(DestroyableFilter filter);

  void Enter(engine::Collider& other);
  void Exit(engine::Collider& other);
  // Drops the entries whose objects have been destroyed.
  void Prune();

  bool Empty() const;
  bool HasVictims() const { return !_stickmens.empty() || !_swat.empty(); }
  const std::vector<engine::Handle<engine::GameObject>>& Stickmens() const { return _stickmens; }
  const std::vector<engine::Handle<engine::GameObject>>& Swat() const { return _swat; }
  const std::vector<engine::Handle<engine::GameObject>>& Enemies() const { return _enemy; }
  const std::vector<engine::Handle<DestroyableTarget>>& DestroyableObjects() const {
    return _destroyableObjects;
  }

 private:
  std::vector<engine::Handle<engine::GameObject>>* ListFor(const engine::GameObject& object);
  DestroyableTarget* Destroyable(engine::Collider& other) const;

  DestroyableFilter _filter;
  std::vector<engine::Handle<engine::GameObject>> _stickmens;
  std::vector<engine::Handle<engine::GameObject>> _swat;
  std::vector<engine::Handle<engine::GameObject>> _enemy;
  std::vector<engine::Handle<DestroyableTarget>> _destroyableObjects;
};

}  // namespace Game::Player::MonsterAttacks

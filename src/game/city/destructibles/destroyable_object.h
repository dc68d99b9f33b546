#pragma once
// A building, car or prop the monster can knock down. When first run it registers itself with the
// level's progress bar (as a percent element when _isPercentElement) and with the "buildings"
// counter.
//
// A collision knocks it down when _isCrashableObject and the first of these matches: the other
// body is an "Enemy" that crushes (a tank: no prize, no progress); the other body is the "Player"
// and the monster's Size is at least _sizeForCrash; the collider that touched is a
// "PlayerAttackCollider" and the monster's Size x ATTACK_SIZE_FACTOR is at least _sizeForCrash.
// Knocked down, it shows _crashedObject (moved under its own parent so that it outlives it; a
// crashed version with a MeshDestroyer shatters as soon as it runs), pays with GivePrize() and is
// destroyed. A trigger tagged "Fire" burns it when _isBurningObject: _burnedObject is shown the
// same way, then GivePrize() and the object goes.
//
// Nothing happens while either level kind is paused or the tower-defence level is finished, and
// an object is destroyed once only: a second contact in the same step (the monster's body and its
// attack collider together) finds it already gone.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
struct Collision;
class Collider;
}  // namespace engine

namespace Game::DestroyableObjects {

class DestroyableObject : public engine::Component {
 public:
  static constexpr const char* TAG = "DestroyableObject";
  static constexpr const char* ENEMY_TAG = "Enemy";
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* PLAYER_ATTACK_COLLIDER_TAG = "PlayerAttackCollider";
  static constexpr const char* FIRE_TAG = "Fire";
  static constexpr const char* MONEY_DROP_PREFAB = "[MoneyDrop]";
  // The attack collider reaches what the body alone is not yet big enough for.
  static constexpr float ATTACK_SIZE_FACTOR = 1.5f;

  static void Fields(engine::FieldList<DestroyableObject>& f) {
    f.Add("_moneyPrize", &DestroyableObject::_moneyPrize);
    f.Add("_moneyDropRate", &DestroyableObject::_moneyDropRate);
    f.Add("_isPercentElement", &DestroyableObject::_isPercentElement);
    f.Add("_isCrashableObject", &DestroyableObject::_isCrashableObject);
    f.Add("_sizeForCrash", &DestroyableObject::_sizeForCrash);
    f.Add("_crashedObject", &DestroyableObject::_crashedObject);
    f.Add("_isBurningObject", &DestroyableObject::_isBurningObject);
    f.Add("_burnedObject", &DestroyableObject::_burnedObject);
  }

  bool IsCrashableObject() const { return _isCrashableObject; }
  bool IsBurningObject() const { return _isBurningObject; }
  int MoneyPrize() const { return _moneyPrize; }
  float MoneyDropRate() const { return _moneyDropRate; }
  bool IsPercentElement() const { return _isPercentElement; }
  float SizeForCrash() const { return _sizeForCrash; }
  engine::GameObject* CrashedObject() const { return _crashedObject.Get(); }
  engine::GameObject* BurnedObject() const { return _burnedObject.Get(); }
  bool IsDestroyed() const { return _isDestroyed; }

  // Completes the object on the progress bar and the "buildings" counter, and drops its money: a
  // copy of "[MoneyDrop]" at the object, worth _moneyPrize with a chance of _moneyDropRate percent
  // and nothing otherwise.
  void GivePrize();

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Either level kind holds its actors.
  static bool IsFrozen();
  // Shows `version` in the object's place and destroys the object.
  void ReplaceWith(engine::GameObject* version);

  int _moneyPrize = 1;
  float _moneyDropRate = 100;
  bool _isPercentElement = false;
  bool _isCrashableObject = false;
  float _sizeForCrash = 1;
  engine::Handle<engine::GameObject> _crashedObject;
  bool _isBurningObject = false;
  engine::Handle<engine::GameObject> _burnedObject;
  bool _isDestroyed = false;
};

}  // namespace Game::DestroyableObjects

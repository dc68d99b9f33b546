#pragma once
// What every attacker of the tower-defence level shares: how the player's monster hurts it and how
// it dies. Its hit points are _sizeForCrash in units of the monster's Size: the monster's body
// ("Player") takes Size off, a melee collider ("PlayerAttackCollider") Size x 1.5, and a particle
// of the monster's attacks (an emitter with the monster above it, tagged "Player") Size. At none
// left it dies crushed. The monster's volumes act by tag, the first that applies: "Fire" burns it
// dead, "Ice" freezes it, "Acid" dissolves it to death over _acidKillTime, "Stone" turns it to
// stone for good (it stays alive, crushable, and takes no other element). Each needs its
// _canBe... flag. A dead attacker, or any while the level is paused or decided, ignores every
// contact.
//
// Every death raises OnDead with the attacker (the level manager counts the living ones), then
// the event of its cause, and leaves a coin drop. The kinds react through the protected hooks,
// which run last, so a kind may remove its object there.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/tower_defence/enemies/enemy_hp_bar.h"

namespace engine {
class GameObject;
}

namespace TD::Enemies {

class Enemy : public engine::Component {
 public:
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* ATTACK_TAG = "PlayerAttackCollider";
  static constexpr const char* FIRE_TAG = "Fire";
  static constexpr const char* ICE_TAG = "Ice";
  static constexpr const char* ACID_TAG = "Acid";
  static constexpr const char* STONE_TAG = "Stone";
  static constexpr float ATTACK_DAMAGE_FACTOR = 1.5f;

  template <class T>
  static void EnemyFields(engine::FieldList<T>& f) {
    f.Add("_canBeCrashed", &Enemy::_canBeCrashed);
    f.Add("_canBeFrozen", &Enemy::_canBeFrozen);
    f.Add("_canBeStoned", &Enemy::_canBeStoned);
    f.Add("_canBeBurned", &Enemy::_canBeBurned);
    f.Add("_canBeAcided", &Enemy::_canBeAcided);
    f.Add("_sizeForCrash", &Enemy::_sizeForCrash);
    f.Add("_acidKillTime", &Enemy::_acidKillTime);
    f.Add("_moneyDropRate", &Enemy::_moneyDropRate);
    f.Add("_moneyDrop", &Enemy::_moneyDrop);
    f.Add("_hpBar", &Enemy::_hpBar);
  }

  static void Fields(engine::FieldList<Enemy>& f) { EnemyFields(f); }

  engine::Event<Enemy&> OnDead;
  engine::Event<> OnCrashed;
  engine::Event<> OnBurned;
  engine::Event<> OnAcidDead;
  engine::Event<> OnFrozen;
  engine::Event<> OnStoned;
  engine::Event<> OnAcided;
  engine::Event<float> OnAciding;

  bool CanBeCrashed() const { return _canBeCrashed; }
  void SetCanBeCrashed(bool v) { _canBeCrashed = v; }
  bool CanBeFrozen() const { return _canBeFrozen; }
  void SetCanBeFrozen(bool v) { _canBeFrozen = v; }
  bool CanBeStoned() const { return _canBeStoned; }
  void SetCanBeStoned(bool v) { _canBeStoned = v; }
  bool CanBeBurned() const { return _canBeBurned; }
  void SetCanBeBurned(bool v) { _canBeBurned = v; }
  bool CanBeAcided() const { return _canBeAcided; }
  void SetCanBeAcided(bool v) { _canBeAcided = v; }

  bool IsFrozen() const { return _isFrozen; }
  void SetIsFrozen(bool v) { _isFrozen = v; }
  bool IsStoned() const { return _isStoned; }
  void SetIsStoned(bool v) { _isStoned = v; }
  bool IsAcided() const { return _isAcided; }
  void SetIsAcided(bool v) { _isAcided = v; }
  bool IsDead() const { return _isDead; }
  void SetIsDead(bool v) { _isDead = v; }

  float SizeForCrash() const { return _sizeForCrash; }
  float AcidKillTime() const { return _acidKillTime; }
  float TakedDamage() const { return _takedDamage; }
  // 1 unhurt, 0 dead.
  float HP() const;

  // Leaves the "[MoneyDrop]" copy under the attacker's parent: _moneyDrop coins with a chance of
  // _moneyDropRate percent, else none.
  virtual void GiveDrop();
  // The attacker leaves the level: OnDead, and its object goes (no drop, no counter).
  void Destroy();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnParticleCollision(engine::GameObject& emitter) override;
  void OnDestroy() override;

 protected:
  // Contacts count: alive, and the level neither paused nor decided.
  bool TakesContact() const;
  // The level holds every actor still: paused or decided.
  static bool LevelHolds();

  // What the kind does on each outcome, after the events.
  virtual void Crashed() {}
  virtual void Burned() {}
  virtual void AcidDead() {}
  virtual void Frozen() {}
  virtual void Acided() {}
  virtual void Stoned() {}

  // Puts the kind's wreck where the attacker was (active, under the attacker's parent) and removes
  // the attacker.
  void LeaveWreck(engine::GameObject* deadModel);

 private:
  void Hit(float damage);
  void Burn();
  void Freeze();
  void Acid();
  void Stone();
  // IsDead, the drop, OnDead: what every death starts with.
  void Die();

  bool _canBeCrashed = false;
  bool _canBeFrozen = false;
  bool _canBeStoned = false;
  bool _canBeBurned = false;
  bool _canBeAcided = false;
  float _sizeForCrash = 1;
  float _acidKillTime = 1;
  float _moneyDropRate = 100;
  int _moneyDrop = 15;
  engine::Handle<EnemyHpBar> _hpBar;

  bool _isFrozen = false;
  bool _isStoned = false;
  bool _isAcided = false;
  bool _isDead = false;
  engine::Tween _acidKillTween;
  float _takedDamage = 0;
};

}  // namespace TD::Enemies

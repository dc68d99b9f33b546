#pragma once
// One SWAT unit: a navigation agent with a riot shield that chases the monster. Init(target)
// counts it on the progress bar's "swat" counter and grows it in from nothing over GROW_TIME;
// only then does it chase, sending its agent to the monster every _updateTime. While the city
// level is paused or finished it stands still with its animation stopped.
//
// Blows. A touch of the monster's body or melee colliders (see Game::Stickmens::Figure) is a blow:
// the first knocks the shield away (it flies off as a free body and fades), halts the unit for
// HALT_TIME of real time and slows the monster (AddFreezeDebuf(false)); the second kills the unit
// and slows the monster by half as much (AddFreezeDebuf(true)). A petrified unit dies at the next
// blow, shield or not. A particle from an object tagged "Player" takes a life too, whatever the
// monster's size, without the halt or the slow-down. No blow lands on a dead unit or while the
// level is paused or finished.
//
// The monster's other volumes work on units as on stickmen: "Fire" burns (the body topples as a
// free body, flames, blackened; the corpse stays and fades), "Ice" freezes for THAW_TIME of real
// time, "Acid" dissolves (a tint over _acidDamageTimer, death ACID_DEATH_DELAY later) and "Stone"
// petrifies. Every death but petrifying pays once: one completed on the "swat" counter, a pop of
// the vibrator and a coin drop of SWAT_MONEY.

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/city/crowds/figure.h"

namespace Game::SWAT {

class SWATStickmen : public Stickmens::Figure {
 public:
  // The units' own layer, whose colliders pass through each other: their agents keep them apart,
  // and a wave packed round the monster would otherwise be a knot of contacts every step.
  static constexpr const char* SWAT_LAYER = "swat";
  static constexpr int LIFE_COUNT = 2;
  static constexpr int SWAT_MONEY = 10;
  // Seconds: growing in, the halt after losing the shield (real time), a freeze (real time), the
  // wait between an acid tint and the death (real time), the burn and stone tints.
  static constexpr float GROW_TIME = 1;
  static constexpr float HALT_TIME = 1;
  static constexpr float THAW_TIME = 2.5f;
  static constexpr float ACID_DEATH_DELAY = 0.5f;
  static constexpr float TINT_TIME = 0.5f;
  // A unit grows in from this fraction of its size: a collider of no size at all has no shape.
  static constexpr float GROW_FROM = 0.01f;
  // How hard the shield is thrown off, away from the monster and up (velocity change).
  static constexpr float SHIELD_THROW = 3.5f;
  static constexpr float SHIELD_LIFT = 2.5f;

  static void Fields(engine::FieldList<SWATStickmen>& f) {
    FigureFields(f);
    f.Add("_ragdoll", &SWATStickmen::_ragdoll);
    f.Add("_ragdollCollider", &SWATStickmen::_ragdollCollider);
    f.Add("_burnColor", &SWATStickmen::_burnColor);
    f.Add("_mesh", &SWATStickmen::_mesh);
    f.Add("_fireMainParticleName", &SWATStickmen::_fireMainParticleName);
    f.Add("_fireMain", &SWATStickmen::_fireMain);
    f.Add("_fireIdleParticleName", &SWATStickmen::_fireIdleParticleName);
    f.Add("_fireIdle", &SWATStickmen::_fireIdle);
    f.Add("_iceParticleName", &SWATStickmen::_iceParticleName);
    f.Add("_acidColor", &SWATStickmen::_acidColor);
    f.Add("_acidDamageTimer", &SWATStickmen::_acidDamageTimer);
    f.Add("_stoneColor", &SWATStickmen::_stoneColor);
    f.Add("_stoneParticleName", &SWATStickmen::_stoneParticleName);
    f.Add("_shield", &SWATStickmen::_shield);
    f.Add("_updateTime", &SWATStickmen::_updateTime);
  }

  SWATStickmen() { _splashParticleName = "stickmen_death"; }

  // Start-up, once, as the unit comes alive: counted, grown in, then chasing `target`.
  void Init(engine::GameObject& target);

  int LifeCount() const { return _lifeCount; }
  bool IsFreezed() const { return _isFreezed; }
  bool IsAcided() const { return _isAcided; }
  bool IsStoned() const { return _isStoned; }
  bool IsAttacking() const { return _isAttacking; }
  // Still carrying its shield (not yet knocked away).
  bool HasShield() const;
  engine::GameObject* Target() const { return _target.Get(); }
  engine::Rigidbody* Shield() const { return _shield.Get(); }

  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnParticleCollision(engine::GameObject& emitter) override;

 private:
  // A blow of the monster's touch.
  void Struck(Player::BaseCharacter& monster) override;
  void ParticleHit();
  // The shield falls; a blow of `monster` (null for a particle hit) also halts the unit, pops
  // the vibrator and slows the monster.
  void DropShield(Player::BaseCharacter* monster);
  void SplashDeath(Player::BaseCharacter* monster);
  void Burn();
  void Freeze();
  void Dissolve();
  void Petrify();
  void Pay();
  void Chase();
  // Gives every drawn part of the body its own materials and blends them to `color` over
  // `seconds`; the returned tween is the whole tint.
  engine::Tween Tint(const engine::Color& color, float seconds);

  std::vector<engine::Handle<engine::Rigidbody>> _ragdoll;
  std::vector<engine::Handle<engine::Collider>> _ragdollCollider;
  engine::Color _burnColor{0, 0, 0, 1};
  engine::Handle<engine::GameObject> _mesh;
  std::string _fireMainParticleName = "stickmen_fire_explosion";
  engine::Handle<engine::GameObject> _fireMain;
  std::string _fireIdleParticleName = "stickmen_fire_idle";
  std::vector<engine::Handle<engine::GameObject>> _fireIdle;
  std::string _iceParticleName = "stickmen_ice";
  engine::Color _acidColor{1, 0, 1, 1};
  float _acidDamageTimer = 0.5f;
  engine::Color _stoneColor{0.25f, 0.25f, 0.25f, 1};
  std::string _stoneParticleName = "stickmen_stone";
  engine::Handle<engine::Rigidbody> _shield;
  float _updateTime = 0.25f;

  engine::Tween _freezeTimer;
  engine::Tween _acidTimer;
  engine::Tween _haltTimer;
  engine::Tween _growTween;
  engine::Tween _stoneSlowdown;
  bool _isFreezed = false;
  bool _isAcided = false;
  bool _isStoned = false;
  bool _isAttacking = false;
  bool _isBurned = false;
  int _lifeCount = LIFE_COUNT;
  engine::Handle<engine::GameObject> _target;
  float _timer = 0;
  // Halted for the level's pause (or its end).
  bool _paused = false;
};

}  // namespace Game::SWAT

#pragma once
// The soldier on foot: runs at the tower ("IsRun" on its animator), stops within its firing
// distance and turns to face the tower over _rotationSpeed seconds; its shooting is its
// animation's and its weapon's effect. It is counted on "swat" when it comes alive and completed
// there at its death, whatever the cause.
//
// The deaths and states are the city figures' (Game::Stickmens::Figure): crushed or dissolved it
// drops its weapon and splashes (_splashParticleName, a death shout); burnt it drops the weapon
// and stays as a blackened ragdoll in flames that the monster passes through; frozen it stands
// still for THAW_TIME of real time; acid tints it towards _acidColor while it dissolves; stone
// drops the weapon, slows its animation to a halt, greys it and takes its agent.
//
// The prefab: _animator (bool "IsRun"), _collider (the body's), _agent, _mesh (the object whose
// renderers are tinted), _weapon (a kinematic body the soldier carries), _ragdoll with
// _ragdollCollider (asleep until burnt), _fireMain and _fireIdle (points for the flames).

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/tower_defence/enemies/tower_attacker.h"

namespace TD::Enemies {

class SWAT : public TowerAttacker {
 public:
  static constexpr const char* IS_RUN = "IsRun";
  // Seconds: a freeze (real time), the burn and stone tints, the stone's slow-down.
  static constexpr float THAW_TIME = 2.5f;
  static constexpr float TINT_TIME = 0.5f;

  static void Fields(engine::FieldList<SWAT>& f) {
    AttackerFields(f);
    f.Add("_animator", &SWAT::_animator);
    f.Add("_collider", &SWAT::_collider);
    f.Add("_ragdoll", &SWAT::_ragdoll);
    f.Add("_ragdollCollider", &SWAT::_ragdollCollider);
    f.Add("_splashParticleName", &SWAT::_splashParticleName);
    f.Add("_burnColor", &SWAT::_burnColor);
    f.Add("_mesh", &SWAT::_mesh);
    f.Add("_fireMainParticleName", &SWAT::_fireMainParticleName);
    f.Add("_fireMain", &SWAT::_fireMain);
    f.Add("_fireIdleParticleName", &SWAT::_fireIdleParticleName);
    f.Add("_fireIdle", &SWAT::_fireIdle);
    f.Add("_iceParticleName", &SWAT::_iceParticleName);
    f.Add("_acidColor", &SWAT::_acidColor);
    f.Add("_stoneColor", &SWAT::_stoneColor);
    f.Add("_stoneParticleName", &SWAT::_stoneParticleName);
    f.Add("_weapon", &SWAT::_weapon);
  }

  engine::Animator* Animator() const { return _animator.Get(); }
  engine::Rigidbody* Weapon() const { return _weapon.Get(); }
  // Burnt and left as a ragdoll.
  bool IsBurnt() const { return _isBurnt; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  bool Holds() const override { return IsFrozen(); }
  bool Stopped() const override { return IsStoned() || _isBurnt; }
  void Hold() override;
  void Go() override;
  void SetOff() override;
  void Arrive() override;

  void Crashed() override;
  void Burned() override;
  void AcidDead() override;
  void Frozen() override;
  void Acided() override;
  void Stoned() override;

 private:
  void Splash();
  void DropWeapon();
  void SetSpeed(float speed);
  void SetRun(bool run);

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Collider> _collider;
  std::vector<engine::Handle<engine::Rigidbody>> _ragdoll;
  std::vector<engine::Handle<engine::Collider>> _ragdollCollider;
  std::string _splashParticleName = "stickmen_death";
  engine::Color _burnColor{0, 0, 0, 1};
  engine::Handle<engine::GameObject> _mesh;
  std::string _fireMainParticleName = "stickmen_fire_explosion";
  engine::Handle<engine::GameObject> _fireMain;
  std::string _fireIdleParticleName = "fire_idle";
  std::vector<engine::Handle<engine::GameObject>> _fireIdle;
  std::string _iceParticleName = "stickmen_ice";
  engine::Color _acidColor{1, 0, 1, 1};
  engine::Color _stoneColor{0.25f, 0.25f, 0.25f, 1};
  std::string _stoneParticleName = "stickmen_stone";
  engine::Handle<engine::Rigidbody> _weapon;

  engine::Tween _freezeTimer;
  engine::Tween _tint;
  engine::Tween _slowdown;
  bool _isBurnt = false;
};

}  // namespace TD::Enemies

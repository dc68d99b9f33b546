#pragma once
// The melee swing of a monster model. It sits on the model's search zone (a trigger round the
// monster) and keeps the victims inside it; 3 s after it is first run it starts looking for
// something to strike. With nothing in the zone, while the level is paused, or while the joystick
// is held and _blockWhenRun is set, it looks again every _delayForSearchAttackTarget. Otherwise it
// swings: "IsAttack" on, the attack colliders (tagged "PlayerAttackCollider") live from
// _delayForActivateCollision until _delayForDeactivateCollision before the swing's end, the body
// 10 000 times heavier so that what it hits does not push it back, and a rest of
// _delayAfterAttack before it looks again. Every wait counts real time, so the slow motion of a
// big crash does not slow the swing down.
//
// The body calls StartForcedAttack() when the monster has been stuck: a swing at once that cuts
// into the search or the wind-up and rejoins the cycle at its rest. StopAttack() ends it all and
// removes the attack's object; so does the model's OnNeedStopAttack.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/attacks/attack_steps.h"
#include "game/city/attacks/attack_targets.h"
#include "game/city/player/base_character.h"
#include "game/city/player/melee_attack.h"
#include "game/city/player/monster_info.h"

namespace Game::Player::MonsterAttacks {

class NormalAttack : public Game::Player::MeleeAttack {
 public:
  static constexpr const char* IS_ATTACK = "IsAttack";
  static constexpr const char* ATTACK_COLLIDER_TAG = "PlayerAttackCollider";
  static constexpr float MASS_MULTIPLIER = 10000;
  // The first look for a target, after the component is first run.
  static constexpr float FIRST_SEARCH_DELAY = 3;

  static void Fields(engine::FieldList<NormalAttack>& f) {
    f.Add("_rigidbody", &NormalAttack::_rigidbody);
    f.Add("_baseCharacter", &NormalAttack::_baseCharacter);
    f.Add("_animator", &NormalAttack::_animator);
    f.Add("_monsterInfo", &NormalAttack::_monsterInfo);
    f.Add("_attackColliders", &NormalAttack::_attackColliders);
    f.Add("_delayForSearchAttackTarget", &NormalAttack::_delayForSearchAttackTarget);
    f.Add("_delayForActivateCollision", &NormalAttack::_delayForActivateCollision);
    f.Add("_attackTime", &NormalAttack::_attackTime);
    f.Add("_delayForDeactivateCollision", &NormalAttack::_delayForDeactivateCollision);
    f.Add("_delayAfterAttack", &NormalAttack::_delayAfterAttack);
    f.Add("_speedDecreaserWhenAttack", &NormalAttack::_speedDecreaserWhenAttack);
    f.Add("_blockWhenRun", &NormalAttack::_blockWhenRun);
  }

  bool IsAttacking() const override { return _isAttacking; }
  float SpeedDecreaserWhenAttack() const override { return _speedDecreaserWhenAttack; }
  void StartForcedAttack() override;
  void StopAttack();

  const TargetLists& Targets() const { return _targets; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override { _targets.Enter(other); }
  void OnTriggerExit(engine::Collider& other) override { _targets.Exit(other); }

 private:
  enum class Step { StartAttack, Activate, CollidersOn, CollidersOff, Finish };

  void StartAttack();
  void Run(Step step);
  // Cancels every tracked pending step.
  void DeactivateTweens() { _tweens.CancelTracked(); }
  void SetColliders(bool on);
  void SetIsAttack(bool on);
  void RaiseMass();
  void RestoreMass();

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<Game::Player::BaseCharacter> _baseCharacter;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  std::vector<engine::Handle<engine::Collider>> _attackColliders;
  float _delayForSearchAttackTarget = 0.25f;
  float _delayForActivateCollision = 0.2f;
  float _attackTime = 1.0f;
  float _delayForDeactivateCollision = 0.2f;
  float _delayAfterAttack = 1.5f;
  float _speedDecreaserWhenAttack = 2.0f;
  bool _blockWhenRun = true;
  TargetLists _targets{DestroyableFilter::Crashable};
  AttackSteps<Step> _tweens{AttackClock::Real};
  bool _isAttacking = false;
  // The body's mass before a swing raised it; raised at most once at a time.
  float _normalMass = 0;
  bool _massRaised = false;
  engine::EventToken _stopToken;
};

}  // namespace Game::Player::MonsterAttacks

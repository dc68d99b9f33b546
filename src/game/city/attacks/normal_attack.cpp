/*
 * Drives a melee swing as timed steps: a search either queues itself again or queues the steps of
 * a swing, and the swing's Finish queues the next search. The animator flag, the colliders and the
 * raised mass are each set by one part of the swing and undone by a later one. A forced swing
 * replaces the tracked steps with untracked ones and returns to the cycle through the same Finish.
 */
#include "game/city/attacks/normal_attack.h"

#include "engine/core/game_object.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/city/player/monster_info.h"
#include "game/tower_defence/td_level_state.h"

namespace Game::Player::MonsterAttacks {

void NormalAttack::Awake() {
  SetColliders(false);
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    _stopToken = model->OnNeedStopAttack.Subscribe([this] { StopAttack(); });
}

void NormalAttack::Start() { _tweens.After(GetTime(), FIRST_SEARCH_DELAY, Step::StartAttack); }

void NormalAttack::OnDestroy() {
  _tweens.Clear();
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    model->OnNeedStopAttack.Unsubscribe(_stopToken);
}

void NormalAttack::Update() {
  _tweens.Advance(GetTime(), [this](Step step) { Run(step); });
}

void NormalAttack::StartAttack() {
  if (Game::LevelManager::IsPaused() || TD::LevelState::IsPaused() ||
      TD::LevelState::IsFinished()) {
    // Each early return has to queue another search, or the cycle would end here until a forced
    // swing.
    _tweens.After(GetTime(), _delayForSearchAttackTarget, Step::StartAttack);
    return;
  }
  _targets.Prune();
  const Game::Player::BaseCharacter* character = _baseCharacter.Get();
  const bool running = character && character->IsMoving();
  if ((running && _blockWhenRun) || _targets.Empty()) {
    _tweens.After(GetTime(), _delayForSearchAttackTarget, Step::StartAttack);
    return;
  }
  SetIsAttack(true);
  _tweens.After(GetTime(), _delayForActivateCollision, Step::Activate);
  // Due times count from the swing's start: by default 1.0 - 0.2 = 0.8, so the colliders are live
  // from 0.2 s to 0.8 s.
  _tweens.After(GetTime(), _attackTime - _delayForDeactivateCollision, Step::CollidersOff);
  _tweens.After(GetTime(), _attackTime, Step::Finish);
}

void NormalAttack::StartForcedAttack() {
  SetIsAttack(true);
  RaiseMass();
  _isAttacking = true;
  // Without this, the Finish of a swing already under way would cut the forced one short.
  DeactivateTweens();
  // Unlike Activate, this step switches only the colliders, since the mass and the attacking flag
  // are already set above.
  _tweens.After(GetTime(), _delayForActivateCollision, Step::CollidersOn, false);
  _tweens.After(GetTime(), _attackTime - _delayForDeactivateCollision, Step::CollidersOff, false);
  _tweens.After(GetTime(), _attackTime, Step::Finish, false);
}

void NormalAttack::Run(Step step) {
  switch (step) {
    case Step::StartAttack:
      StartAttack();
      break;
    case Step::Activate:
      _isAttacking = true;
      SetColliders(true);
      RaiseMass();
      break;
    case Step::CollidersOn:
      SetColliders(true);
      break;
    case Step::CollidersOff:
      SetColliders(false);
      break;
    case Step::Finish:
      SetIsAttack(false);
      RestoreMass();
      _isAttacking = false;
      _tweens.After(GetTime(), _delayAfterAttack, Step::StartAttack);
      break;
  }
}

void NormalAttack::StopAttack() {
  DeactivateTweens();
  SetIsAttack(false);
  // The normal mass is saved in this component, so it must be given back before the object goes.
  RestoreMass();
  engine::Destroy(GetGameObject());
}

void NormalAttack::SetColliders(bool on) {
  for (const engine::Handle<engine::Collider>& handle : _attackColliders)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(on);
}

void NormalAttack::SetIsAttack(bool on) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_ATTACK, on);
}

void NormalAttack::RaiseMass() {
  engine::Rigidbody* body = _rigidbody.Get();
  // A forced swing can begin while the mass is already raised. Reading it again would save the
  // raised value as normal: a mass of 5 would become 50000 and then be kept as such.
  if (!body || _massRaised) return;
  _normalMass = body->Mass();
  _massRaised = true;
  body->SetMass(_normalMass * MASS_MULTIPLIER);
}

void NormalAttack::RestoreMass() {
  if (!_massRaised) return;
  _massRaised = false;
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetMass(_normalMass);
}

}  // namespace Game::Player::MonsterAttacks

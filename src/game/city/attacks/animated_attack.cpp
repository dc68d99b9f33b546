/*
 * Keeps an attack's animator disabled from waking until a single delayed step enables it, and sets
 * the finish flag when the model asks for a stop.
 */
#include "game/city/attacks/animated_attack.h"

namespace Game::Player::MonsterAttacks {

void AnimatedAttack::Awake() {
  if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    _stopToken = model->OnNeedStopAttack.Subscribe([this] { Finish(); });
}

void AnimatedAttack::Start() { _steps.After(GetTime(), START_DELAY, Step::Enable); }

void AnimatedAttack::Update() {
  _steps.Advance(GetTime(), [this](Step) {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
  });
}

void AnimatedAttack::OnDestroy() {
  _steps.Clear();
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    model->OnNeedStopAttack.Unsubscribe(_stopToken);
}

void AnimatedAttack::Finish() {
  // A stop during the 2 s wait drops the enabling step, so the flag is set on an animator that
  // stays disabled.
  _steps.Clear();
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_FINISHED, true);
}

}  // namespace Game::Player::MonsterAttacks

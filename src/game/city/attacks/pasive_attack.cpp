#include "game/city/attacks/pasive_attack.h"

#include "engine/core/game_object.h"

namespace Game::Player::MonsterAttacks {

void PasiveAttack::Awake() {
  if (engine::Animator* aura = _passiveAttackAnimator.Get()) aura->SetEnabled(false);
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    _stopToken = model->OnNeedStopAttack.Subscribe([this] { Finish(); });
}

void PasiveAttack::Start() { _steps.After(GetTime(), START_DELAY, Step::Enable); }

void PasiveAttack::Update() {
  _steps.Advance(GetTime(), [this](Step) {
    if (engine::Animator* aura = _passiveAttackAnimator.Get()) aura->SetEnabled(true);
  });
}

void PasiveAttack::OnDestroy() {
  _steps.Clear();
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    model->OnNeedStopAttack.Unsubscribe(_stopToken);
}

void PasiveAttack::Finish() {
  // An aura stopped before it woke must not wake afterwards.
  _steps.Clear();
  if (engine::Animator* aura = _passiveAttackAnimator.Get()) aura->SetBool(IS_FINISHED, true);
  engine::Destroy(*this);
}

}  // namespace Game::Player::MonsterAttacks

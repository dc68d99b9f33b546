/*
 * Runs what burst attacks share: Awake switches the damage volume off and queues the first Check,
 * Update hands each due step to the subclass's Run, and Run keeps the cycle alive by queueing the
 * next step. A stop request clears the queue and destroys the object.
 */
#include "game/city/attacks/breath_attack.h"

#include "engine/core/game_object.h"

namespace Game::Player::MonsterAttacks {

void BreathAttack::Awake() {
  SetVolume(false);
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    _stopToken = model->OnNeedStopAttack.Subscribe([this] { Stop(); });
  // The cycle starts as soon as the attack comes alive.
  After(0, Step::Check);
}

void BreathAttack::Update() {
  _tween.Advance(GetTime(), [this](Step step) { Run(step); });
}

void BreathAttack::OnDestroy() {
  _tween.Clear();
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    model->OnNeedStopAttack.Unsubscribe(_stopToken);
}

bool BreathAttack::ReadyToBurst() {
  // Pruning must come before the Empty test, or a zone holding only destroyed victims would still
  // set off a burst.
  _targets.Prune();
  const Game::Player::BaseCharacter* character = _baseCharacter.Get();
  return character && character->IsMoving() && !_targets.Empty();
}

void BreathAttack::SetEffect(bool playing) {
  engine::ParticleSystem* effect = _particle.Get();
  if (!effect) return;
  if (playing)
    effect->Play();
  else
    effect->Stop();
}

void BreathAttack::SetVolume(bool on) {
  if (engine::Collider* volume = _damage.Get()) volume->SetEnabled(on);
}

void BreathAttack::Stop() {
  SetEffect(false);
  _tween.Clear();
  engine::Destroy(GetGameObject());
}

}  // namespace Game::Player::MonsterAttacks

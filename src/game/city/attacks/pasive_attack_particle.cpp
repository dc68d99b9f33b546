/*
 * Queues a burst at start and lets Update play whatever has come due, with a looping burst
 * queueing its successor from inside the step. The monster model's stop event ends this for good:
 * Stop empties the queue and removes the component, and OnDestroy drops the subscription.
 */
#include "game/city/attacks/pasive_attack_particle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Game::Player::MonsterAttacks {

void PasiveAttackParticle::Awake() {
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    _stopToken = model->OnNeedStopAttack.Subscribe([this] { Stop(); });
}

void PasiveAttackParticle::Start() {
  // A loop with no wait between bursts would never let the frame end.
  if (_loopCall && !(_timer >= MIN_LOOP_TIMER)) {
    // The negated comparison catches a NaN _timer as well; a single burst keeps its _timer, even
    // 0.
    engine::Log::Error(engine::Log::Cat("PasiveAttackParticle on \"", GetGameObject().Name(),
                                        "\": _timer ", _timer, " is too short to loop; using ",
                                        MIN_LOOP_TIMER));
    _timer = MIN_LOOP_TIMER;
  }
  _steps.After(GetTime(), _timer, Step::Play);
}

void PasiveAttackParticle::Update() {
  _steps.Advance(GetTime(), [this](Step) {
    if (engine::ParticleSystem* effect = _passiveAttackParticle.Get()) effect->Play();
    if (_loopCall) _steps.After(GetTime(), _timer, Step::Play);
  });
}

void PasiveAttackParticle::OnDestroy() {
  _steps.Clear();
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    model->OnNeedStopAttack.Unsubscribe(_stopToken);
}

void PasiveAttackParticle::Stop() {
  // Goes first, as a burst still waiting could start the effect again.
  _steps.Clear();
  if (engine::ParticleSystem* effect = _passiveAttackParticle.Get()) effect->Stop();
  engine::Destroy(*this);
}

}  // namespace Game::Player::MonsterAttacks

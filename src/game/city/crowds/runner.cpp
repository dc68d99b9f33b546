#include "game/city/crowds/runner.h"

#include "engine/core/game_object.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"

namespace Game::Stickmens {

void Runner::RunTo(const engine::Vector3& target, float speed) {
  StopRoutine(_stopRoutine);
  SetAnimationSpeed(1);
  SetIsRun(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) {
    if (agent->Speed() != speed) agent->SetSpeed(speed);
    agent->SetDestination(target);
  }
}

void Runner::Stop() {
  StopRoutine(_stopRoutine);
  _stopRoutine = StartRoutine(RestWhenNear());
}

engine::Routine Runner::RestWhenNear() {
  while (_agent && _agent->RemainingDistance() > REST_DISTANCE) co_await engine::NextFrame{};
  SetAnimationSpeed(1);
  SetIsRun(false);
  HoldStill();
}

void Runner::Update() {
  if (LevelManager::IsPaused()) {
    // Halted when the pause begins, and again only if something (its anchor coming to rest) set
    // it going since.
    if (_paused && AnimationSpeed() == 0 && !IsRun()) return;
    _paused = true;
    SetIsRun(false);
    SetAnimationSpeed(0);
    HoldStill();
    return;
  }
  _paused = false;
  if (AnimationSpeed() != 1 && !IsHeld()) {
    SetIsRun(false);
    SetAnimationSpeed(1);
    HoldStill();
  }
}

void Runner::OnParticleCollision(engine::GameObject& emitter) {
  if (!TakesHits() || !emitter.CompareTag(PLAYER_TAG)) return;
  const auto* monster = emitter.GetComponentInParent<Player::BaseCharacter>();
  if (monster && monster->Size() >= 1) Killed(false);
}

void Runner::DieSplashed(bool withSound) {
  RaiseDeath();
  engine::Transform* effect = PlaySplash();
  if (withSound) PlayDeathSound(effect);
  Reward();
  _isDead = true;
  engine::Destroy(GetGameObject());
}

}  // namespace Game::Stickmens

#include "game/city/crowds/stickmen.h"

#include "engine/core/game_object.h"
#include "game/city/level/level_manager.h"

namespace Game::Stickmens {

void Stickmen::SetTarget(const engine::Vector3& target) {
  _lastPosition = target;
  if (_isFreezed || _isStoned) {
    HoldStill();
    return;
  }
  StopRoutine(_stopRoutine);
  SetAnimationSpeed(1);
  SetIsRun(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) {
    if (agent->Speed() != RUN_SPEED) agent->SetSpeed(RUN_SPEED);
    agent->SetDestination(target);
  }
}

void Stickmen::Stop() {
  StopRoutine(_stopRoutine);
  _stopRoutine = StartRoutine(RestWhenNear());
}

engine::Routine Stickmen::RestWhenNear() {
  while (_agent && _agent->RemainingDistance() > REST_DISTANCE) co_await engine::NextFrame{};
  SetAnimationSpeed(1);
  SetIsRun(false);
  HoldStill();
}

void Stickmen::Update() {
  if (_isBurned) return;
  if (LevelManager::IsPaused()) {
    // Halted when the pause begins, and again only if something (its group coming to rest) set
    // it going since.
    if (_paused && _animationSpeed == 0 && !_isRun) return;
    _paused = true;
    SetIsRun(false);
    SetAnimationSpeed(0);
    HoldStill();
    return;
  }
  _paused = false;
  if (_animationSpeed != 1 && !_isStoned && !_isFreezed) {
    SetIsRun(false);
    SetAnimationSpeed(1);
    HoldStill();
  }
}

void Stickmen::HoldStill() {
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(GetTransform().Position());
}

void Stickmen::SetIsRun(bool run) {
  if (run == _isRun) return;
  _isRun = run;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_RUN, run);
}

void Stickmen::SetAnimationSpeed(float speed) {
  _animationSpeed = speed;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(speed);
}

}  // namespace Game::Stickmens

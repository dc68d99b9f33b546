/*
 * Poses or plays a star by jumping to a point of its show state and setting the speed; without an
 * animator, both calls log an error and do nothing.
 */
#include "game/progress/star.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

engine::Animator* Star::ShowAnim() const {
  engine::Animator* animator = _showAnim.Get();
  if (!animator)
    engine::Log::Error(
        engine::Log::Cat("Star \"", GetGameObject().Name(), "\" has no show animation"));
  return animator;
}

void Star::PlayShow() {
  engine::Animator* animator = ShowAnim();
  if (!animator) return;
  animator->SetFloat(TIME_SCALE_PARAMETER, 1.0f);
  animator->Play(SHOW_STATE, 0.0f);
}

void Star::SetActive(bool active) {
  engine::Animator* animator = ShowAnim();
  if (!animator) return;
  animator->SetFloat(TIME_SCALE_PARAMETER, 1.0f);
  animator->Play(SHOW_STATE, active ? 1.0f : 0.0f);
  // Stopped last, after the jump, so that the chosen pose is held.
  animator->SetFloat(TIME_SCALE_PARAMETER, 0.0f);
}

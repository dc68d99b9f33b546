/*
 * Passes the approach decided in TowerAttacker::Update on to the gunners' animators and keeps the
 * car's place on the progress counter, entered in Awake and completed in Wreck. Gunners whose
 * handle is empty are skipped.
 */
#include "game/tower_defence/enemies/jeep.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/tower_defence/progress_counter.h"

namespace TD::Enemies {

void Jeep::Awake() {
  TowerAttacker::Awake();
  ProgressCounter::AddCounterElement(ProgressCounter::CARS);
}

void Jeep::SetGunnersSpeed(float speed) {
  for (const engine::Handle<engine::Animator>& gunner : _peoples)
    if (engine::Animator* animator = gunner.Get()) animator->SetSpeed(speed);
}

void Jeep::SetOff() {
  for (const engine::Handle<engine::Animator>& gunner : _peoples)
    if (engine::Animator* animator = gunner.Get()) animator->SetBool(IS_IDLE, true);
}

void Jeep::Arrive() {
  for (const engine::Handle<engine::Animator>& gunner : _peoples) {
    engine::Animator* animator = gunner.Get();
    if (!animator) continue;
    animator->SetBool(IS_IDLE, false);
    engine::Transform& aim = animator->GetTransform();
    // A turn still running on this gunner would pull against the new one. Each aims from its own
    // position and height, so the turn stays level.
    engine::tween::Kill(aim);
    engine::tween::LookAt(aim, TowerPointFrom(aim.Position()), _rotationSpeed);
  }
}

void Jeep::Wreck() {
  ProgressCounter::CompleteCounterElement(ProgressCounter::CARS);
  LeaveWreck(_deadModel.Get());
}

}  // namespace TD::Enemies

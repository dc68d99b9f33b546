#include "game/tower_defence/enemies/tank.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/tower_defence/progress_counter.h"

namespace TD::Enemies {

void Tank::Awake() {
  TowerAttacker::Awake();
  ProgressCounter::AddCounterElement(ProgressCounter::TANKS);
}

void Tank::StopFire() {
  if (engine::ParticleSystem* fire = _fire.Get(); fire && fire->IsPlaying()) fire->Stop();
}

void Tank::Aim(bool inReach) {
  engine::GameObject* turret = _tower.Get();
  if (turret) {
    engine::Transform& t = turret->GetTransform();
    const engine::Quaternion parent =
        t.Parent() ? t.Parent()->Rotation() : engine::math::Identity();
    engine::Quaternion goal = engine::math::Identity();
    if (inReach) {
      const engine::Vector3 look = TowerPointFrom(t.Position()) - t.Position();
      if (glm::length(look) > engine::math::kEpsilon)
        goal = glm::inverse(parent) * engine::math::LookRotation(look);
    }
    // A turn of _rotationSpeed seconds, out-quad, started over from where the turret points:
    // this frame covers the share of the way that such a turn covers in its first frame.
    const float x = std::clamp(GetTime().DeltaTime() / std::max(_rotationSpeed, 1e-4f), 0.0f, 1.0f);
    t.SetLocalRotation(glm::slerp(t.LocalRotation(), goal, x * (2 - x)));
  }
  engine::ParticleSystem* fire = _fire.Get();
  if (!fire) return;
  if (!inReach)
    StopFire();
  else if (!fire->IsPlaying() && !fire->IsAlive())
    fire->Play();
}

void Tank::Crashed() {
  ProgressCounter::CompleteCounterElement(ProgressCounter::TANKS);
  LeaveWreck(_deadModel.Get());
}

}  // namespace TD::Enemies

/*
 * Moves the level camera after its target in physics steps. FixedUpdate asks Goal for the clamped
 * place to be, restarts the follow from the present position while a gap remains, then blends
 * between _startPosition and _endPosition with separate horizontal and vertical timers.
 */
#include "game/city/player/main_camera.h"

#include <glm/common.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/core/device/vibration.h"

namespace Game::Player {

void MainCamera::Awake() { _startPosition = _endPosition = GetTransform().Position(); }

engine::Vector3 MainCamera::Goal(const engine::Vector3& position, float scale) const {
  // With the default fields and the monster on the ground at scale 1, the height is 0 + 7 + 1 = 8,
  // exactly the default ceiling; at scale 2 the rise is 2 + 2 = 4, and the clamp holds the camera
  // at 8.
  const engine::Vector3 goal = position + _offset + engine::Vector3(0, scale + 2 * (scale - 1), 0);
  return glm::clamp(goal, _minAreaPoint, _maxAreaPoint);
}

void MainCamera::Shake(float duration, float power) {
  _shakeDuration = duration;
  _shakePower = power;
  Core::Tools::Vibration::Vibrate();
}

void MainCamera::FixedUpdate() {
  if (_isStoped) return;
  const engine::GameObject* target = _target.Get();
  if (!target) return;
  const float dt = GetTime().FixedDeltaTime();
  _timer = engine::math::Clamp01(_timer + dt / HORIZONTAL_TIME);
  _timerY = engine::math::Clamp01(_timerY + dt / VERTICAL_TIME);

  const engine::Transform& followed = target->GetTransform();
  const engine::Vector3 goal = Goal(followed.Position(), followed.LocalScale().x);
  const engine::Vector3 here = GetTransform().Position();
  const engine::Vector3 gap = goal - here;
  if (glm::dot(gap, gap) >= AT_GOAL_SQUARED) {
    _startPosition = here;
    _endPosition = goal;
    // With a linear curve and a 0.02 s step, about 0.27 of the horizontal gap closes now, but only
    // 0.07 of the vertical one.
    _timer = dt / HORIZONTAL_STEP_TIME;
    _timerY = dt / VERTICAL_TIME;
  }
  const float c = engine::math::Clamp01(_moveCurve.Evaluate(_timer));
  const float d = engine::math::Clamp01(_moveCurve.Evaluate(_timerY));

  engine::Vector3 shake{0};
  if (_shakeDuration > 0) {
    // The jitter goes into the real position, so the next step measures its gap from the shaken
    // place and pulls the camera back.
    shake = engine::Random::InsideUnitSphere() * _shakePower;
    _shakeDuration -= GetTime().DeltaTime();
    if (_shakeDuration < 0) Core::Tools::Vibration::Cancel();
  }
  const engine::Vector3 travel = _endPosition - _startPosition;
  GetTransform().SetPosition(_startPosition +
                             engine::Vector3(travel.x * c, travel.y * d, travel.z * c) + shake);
}

}  // namespace Game::Player

#pragma once
// The level's camera follows the monster root (_target) from _offset, rising by s + 2 (s - 1) as
// the monster's scale s grows, and stays inside the box from _minAreaPoint to _maxAreaPoint.
// Every physics step in which the camera is not at its goal starts a new follow step from where
// it is: the horizontal part runs _moveCurve from dt / 0.075, the vertical part from dt / 0.3, so
// the camera closes a fixed share of the remaining gap each step, more slowly upwards. Shake
// jitters it for a while and buzzes the device (when the player allows vibration). Stop() leaves
// the camera to whoever moves it next.

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/city/player/ending_actors.h"

namespace Game::Player {

class MainCamera : public CameraFollow {
 public:
  // Seconds the follow timers take to run 0..1, and those a new step starts them at.
  static constexpr float HORIZONTAL_TIME = 0.1f;
  static constexpr float VERTICAL_TIME = 0.3f;
  static constexpr float HORIZONTAL_STEP_TIME = 0.075f;
  static constexpr float AT_GOAL_SQUARED = 1e-10f;

  static void Fields(engine::FieldList<MainCamera>& f) {
    f.Add("_target", &MainCamera::_target);
    f.Add("_minAreaPoint", &MainCamera::_minAreaPoint);
    f.Add("_maxAreaPoint", &MainCamera::_maxAreaPoint);
    f.Add("_moveCurve", &MainCamera::_moveCurve);
    f.Add("_offset", &MainCamera::_offset);
    f.Add("_shakePower", &MainCamera::_shakePower);
  }

  // Where the camera heads for a target at `position` with local scale `scale`.
  engine::Vector3 Goal(const engine::Vector3& position, float scale) const;
  engine::Vector3 MinAreaPoint() const { return _minAreaPoint; }
  engine::Vector3 MaxAreaPoint() const { return _maxAreaPoint; }
  engine::Vector3 Offset() const { return _offset; }
  float ShakeDuration() const { return _shakeDuration; }

  void Shake(float duration, float power);
  void Stop() override { _isStoped = true; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Handle<engine::GameObject> _target;
  engine::Vector3 _minAreaPoint{-12, 0, -12};
  engine::Vector3 _maxAreaPoint{12, 8, 12};
  // Linear until the scene gives its own easing.
  engine::AnimationCurve _moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Vector3 _offset{0, 7, -7};
  bool _isStoped = false;
  float _timer = 0;
  float _timerY = 0;
  engine::Vector3 _startPosition{0};
  engine::Vector3 _endPosition{0};
  float _shakeDuration = 0;
  float _shakePower = 0.7f;
};

}  // namespace Game::Player

/*
 * Moves the camera with two tweens, one for position and one for angles, timed to end together,
 * and tells the caller when the position lands.
 */
#include "game/city/player/camera_flight.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace Game::Player {

using engine::Vector3;

float FlightTime(const Vector3& from, const Vector3& to) {
  return engine::math::Distance(from, to) / FLIGHT_SPEED;
}

// A start yaw of 10 and a goal of 350 differ by 340, so the goal becomes -10 and the turn is 20
// degrees instead.
Vector3 TurnGoal(const Vector3& fromAngles, const Vector3& toAngles) {
  Vector3 goal = toAngles;
  if (goal.y - fromAngles.y > 180) goal.y -= 360;
  return goal;
}

float FlyCamera(engine::Transform& camera, const Vector3& goal, const Vector3& goalAngles,
                std::function<void()> onArrived) {
  const Vector3 start = camera.Position();
  const Vector3 startAngles = camera.EulerAngles();
  const Vector3 turned = TurnGoal(startAngles, goalAngles);
  const float time = FlightTime(start, goal);
  // Equal start and goal leave no time to tween over, so the camera is placed and onArrived runs
  // before this returns 0.
  if (time <= 0) {
    camera.SetPosition(goal);
    camera.SetEulerAngles(turned);
    if (onArrived) onArrived();
    return 0;
  }
  engine::GameObject& object = camera.GetGameObject();
  engine::Handle<engine::GameObject> handle(object);
  auto flight = engine::tween::Value(
                    [handle, start, goal](float v) {
                      if (handle) handle->GetTransform().SetPosition(start + (goal - start) * v);
                    },
                    0, 1, time)
                    .SetEase(engine::Ease::OutSine)
                    .SetTarget(object);
  if (onArrived) flight.OnComplete(std::move(onArrived));
  // For a distance of 25 the flight takes 2.5 s: the turn waits 1 s and lasts 1.5 s.
  engine::tween::Value(
      [handle, startAngles, turned](float w) {
        if (handle) handle->GetTransform().SetEulerAngles(startAngles + (turned - startAngles) * w);
      },
      0, 1, (1 - TURN_START) * time)
      .SetEase(engine::Ease::InOutSine)
      .SetDelay(TURN_START * time)
      .SetTarget(object);
  return time;
}

void AfterRealtime(float seconds, std::function<void()> call) {
  if (seconds <= 0)
    call();
  else
    engine::tween::DelayedCall(seconds, std::move(call));
}

}  // namespace Game::Player

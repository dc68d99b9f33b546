#pragma once
// The camera's flight of the end sequences: from where it is to a goal point in FlightTime
// (a tenth of the distance, in seconds). The position eases out (sine) all the way; the angles
// turn over the last 60 % with a sine in and out, the short way round in yaw. A camera already at
// its goal lands at once.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace Game::Player {

inline constexpr float FLIGHT_SPEED = 10;
inline constexpr float TURN_START = 0.4f;

float FlightTime(const engine::Vector3& from, const engine::Vector3& to);
// The goal's angles with its yaw brought within 180 degrees above the start's.
engine::Vector3 TurnGoal(const engine::Vector3& fromAngles, const engine::Vector3& toAngles);

// Flies camera to (goal, goalAngles); onArrived runs when the position lands. Returns the time.
float FlyCamera(engine::Transform& camera, const engine::Vector3& goal,
                const engine::Vector3& goalAngles, std::function<void()> onArrived);

// Runs call after `seconds` of real time, or now when that is no time at all.
void AfterRealtime(float seconds, std::function<void()> call);

}  // namespace Game::Player

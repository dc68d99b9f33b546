#pragma once
// What a tap or drag handler learns about the pointer. Screen positions are pixels with the origin
// at the bottom left of the window, y up.

#include "engine/core/math.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
  int pointerId = 0;                    // 0 for the mouse or the first touch
  Vector2 position{0};                  // now
  Vector2 pressPosition{0};             // where the pointer went down
  Vector2 delta{0};                     // movement since the previous event
  double pressTime = 0;                 // unscaled world time of the press
  GameObject* pressTarget = nullptr;    // the object that received the press (may be null)
  GameObject* currentTarget = nullptr;  // the object under the pointer now (may be null)
  bool overInterface = false;           // the pointer hit an interface element
  bool dragging = false;
  // For world taps: the camera that cast the ray and where it hit.
  Camera* camera = nullptr;
  Vector3 worldPosition{0};
  Vector3 worldNormal{0};
};

}  // namespace engine

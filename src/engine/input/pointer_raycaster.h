#pragma once
// Something the pointer can hit before the world: the interface registers one with the world
// (world.Provide<PointerRaycaster>(...)), and the input layer asks it first on every press.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerHit {
  GameObject* object = nullptr;  // the element that was hit
  bool screenSpace = true;       // false for elements placed in the world
  Vector3 worldPosition{0};
  float distance = 0;
};

class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  // Every element under the screen point, topmost first.
  virtual void RaycastPointer(const Vector2& screenPoint, std::vector<PointerHit>& hits) = 0;
};

}  // namespace engine

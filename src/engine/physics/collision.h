#pragma once
// What a component receives when its object starts or stops touching another collider. The
// pointers stay valid for the duration of the callback only; keep a Handle to hold on longer.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};     // from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;        // the other collider (the part that touched)
  Rigidbody* rigidbody = nullptr;      // the body the other collider belongs to, if any
  GameObject* object = nullptr;        // the other collider's object
  GameObject* bodyObject = nullptr;    // the other body's object, or the collider's without a body
  Collider* thisCollider = nullptr;    // the receiver's own collider in this pair
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine

#pragma once
// Ray casts into the world's colliders, offered by the physics service. Other services (input taps,
// particle collisions) reach physics only through this interface.

#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Collider;

struct RaycastHit {
  GameObject* object = nullptr;  // the object of the collider that was hit
  Collider* collider = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
};

enum class TriggerHits { Ignore, Collide };

class WorldRaycaster {
 public:
  virtual ~WorldRaycaster() = default;
  // The nearest hit along the ray within maxDistance, on the layers of mask.
  virtual bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                       TriggerHits triggers = TriggerHits::Ignore) const = 0;
  // Every hit along the ray, nearest first.
  virtual std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                             TriggerHits triggers = TriggerHits::Ignore) const = 0;
};

}  // namespace engine

#pragma once
// The live world's physics for game code that holds no reference to the service: ray casts and
// the layer collision matrix. Without a physics service, casts find nothing and settings are
// ignored.

#include <vector>

#include "engine/core/raycast.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Physics {
 public:
  // Every layer but "Ignore Raycast".
  static LayerMask DefaultRaycastLayers() { return PhysicsWorld::DefaultRaycastLayers(); }

  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = PhysicsWorld::kMaxRayDistance,
                      LayerMask mask = DefaultRaycastLayers(),
                      TriggerHits triggers = TriggerHits::Ignore);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                            float maxDistance = PhysicsWorld::kMaxRayDistance,
                                            LayerMask mask = DefaultRaycastLayers(),
                                            TriggerHits triggers = TriggerHits::Ignore);
  // Into a list the caller keeps (cleared first), for casts made every step.
  static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                         float maxDistance = PhysicsWorld::kMaxRayDistance,
                         LayerMask mask = DefaultRaycastLayers(),
                         TriggerHits triggers = TriggerHits::Ignore);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
};

}  // namespace engine

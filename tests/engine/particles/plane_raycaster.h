#pragma once
// Test double for the physics service's ray casts: one horizontal ground plane that belongs to
// one object.

#include <vector>

#include "engine/core/raycast.h"

namespace testing_support {

class PlaneRaycaster : public engine::WorldRaycaster {
 public:
  PlaneRaycaster(engine::GameObject& ground, float height) : ground_(&ground), height_(height) {}

  bool Raycast(const engine::Ray& ray, float maxDistance, engine::LayerMask mask,
               engine::RaycastHit& hit,
               engine::TriggerHits = engine::TriggerHits::Ignore) const override {
    ++casts;
    if (!mask.Contains(layer)) return false;
    // Only rays going down through the top of the plane hit it.
    if (ray.direction.y >= 0 || ray.origin.y < height_) return false;
    float distance = (ray.origin.y - height_) / -ray.direction.y;
    if (distance > maxDistance) return false;
    hit.object = ground_;
    hit.collider = nullptr;
    hit.point = ray.GetPoint(distance);
    hit.normal = {0, 1, 0};
    hit.distance = distance;
    return true;
  }

  std::vector<engine::RaycastHit> RaycastAll(const engine::Ray& ray, float maxDistance,
                                             engine::LayerMask mask,
                                             engine::TriggerHits triggers) const override {
    engine::RaycastHit hit;
    if (Raycast(ray, maxDistance, mask, hit, triggers)) return {hit};
    return {};
  }

  int layer = 0;
  mutable int casts = 0;

 private:
  engine::GameObject* ground_;
  float height_;
};

}  // namespace testing_support

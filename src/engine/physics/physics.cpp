/*
 * Each call looks up the current world's physics service afresh and forwards to it, so no pointer
 * is kept that a change of world could leave stale.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"

namespace engine {
namespace {

// Null when there is no current world as well as when that world has no PhysicsWorld, so callers
// need a single test.
PhysicsWorld* Current() {
  World* world = World::Current();
  return world ? world->Get<PhysicsWorld>() : nullptr;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      TriggerHits triggers) {
  // Without a service the cast is skipped and hit keeps its old contents.
  PhysicsWorld* physics = Current();
  return physics && physics->Raycast(ray, maxDistance, mask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            TriggerHits triggers) {
  PhysicsWorld* physics = Current();
  return physics ? physics->RaycastAll(ray, maxDistance, mask, triggers)
                 : std::vector<RaycastHit>{};
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                         LayerMask mask, TriggerHits triggers) {
  // Cleared before the lookup, so hits of an earlier cast do not survive when there is no service.
  hits.clear();
  if (PhysicsWorld* physics = Current())
    physics->RaycastAll(ray, maxDistance, mask, hits, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* physics = Current()) physics->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* physics = Current();
  return physics && physics->GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::Gravity() {
  PhysicsWorld* physics = Current();
  // Zero stands for no service here, even after a SetGravity() call, which is then dropped.
  return physics ? physics->Gravity() : Vector3(0);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* physics = Current()) physics->SetGravity(gravity);
}

}  // namespace engine

#pragma once
// The world's physics service. It keeps the enabled bodies and colliders in the backend's
// simulation, steps it in every fixed step (after the components' FixedUpdate), writes the poses
// of dynamic bodies back to their objects and delivers contacts. It is also the world's ray
// caster (WorldRaycaster), so other services can cast rays without knowing about physics.
//
// Colliders start touching within kContactOffset and stay in touch until the backend lets go of
// their contact points (a little further apart), so resting and pushing contacts do not flicker.
// Pairs that can touch:
//   solid with solid   when at least one of them is on a dynamic body;
//   trigger with any   when at least one of them is on a body (kinematic or dynamic);
// and only when the layer collision matrix lets their layers collide. A body's solid colliders
// collide on the layer of the body's object; static colliders and triggers on their own object's
// layer. Ray casts test every collider on its own object's layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/raycast.h"
#include "engine/core/slot_list.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class PhysicsWorld : public Subsystem, public WorldRaycaster {
 public:
  static constexpr float kContactOffset = 0.01f;
  // Rays of "unlimited" length stop here.
  static constexpr float kMaxRayDistance = 100000.0f;
  static LayerMask DefaultRaycastLayers() {
    return LayerMask::Everything().Without(Layers::kIgnoreRaycast);
  }

  explicit PhysicsWorld(std::unique_ptr<PhysicsBackend> backend);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);

  // The layer collision matrix, symmetric; every pair of layers collides at first.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
               TriggerHits triggers = TriggerHits::Ignore) const override;
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                     TriggerHits triggers = TriggerHits::Ignore) const override;
  // The same into a list the caller keeps, so that a cast every step allocates nothing once the
  // list has grown to the hits it sees.
  void RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits,
                  TriggerHits triggers = TriggerHits::Ignore) const;

  // Queries always see colliders enabled or changed since the last step; objects moved since then
  // reach the simulation at the next step, or at once through this call.
  void SyncTransforms();

  void OnFixedStep(World& world, float step) override;

  std::size_t BodyCount() const { return bodies_.Count(); }
  std::size_t ColliderCount() const { return colliders_.Count(); }
  std::size_t TouchingPairCount() const { return contacts_.PairCount(); }

 private:
  friend class Collider;
  friend class Rigidbody;

  struct ActorOwner {
    Rigidbody* body = nullptr;     // a body's actor
    Collider* collider = nullptr;  // a static collider's or a trigger's own actor
  };

  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void MarkStructureDirty() { structureDirty_ = true; }
  // A body turned kinematic or dynamic.
  void MotionChanged(Rigidbody& body);
  // A collider turned from solid to trigger or back: its pairs end and it is placed anew.
  void ChangeKind(Collider& collider);

  // Applies pending structural changes (owners, shapes, actors), then the poses read since.
  void Flush();
  void ApplyStructure();
  // Reads what changed on the objects whose transforms were touched since the last read.
  void ReadScene();
  void Sync(Collider& collider);
  void Sync(Rigidbody& body);
  // Queues the actor's pose when the transform left the one last given (`origin` is the actor's
  // origin in the object's frame).
  void Follow(PhysicsActorId actor, const Transform& t, Vector3& lastPosition,
              Quaternion& lastRotation, const Vector3& origin, bool teleport);
  void WriteBack();
  void DeliverContacts();

  void Resolve(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Collider& collider, Rigidbody* body);
  void RebuildBody(Rigidbody& body);
  void RebuildOwnActor(Collider& collider);
  bool ChainIntact(const Collider& collider) const;
  void ReadPose(Collider& collider, Rigidbody* body);
  PhysicsActorDesc DescribeBody(const Rigidbody& body) const;
  Collider* ColliderOf(PhysicsActorId actor, int shape) const;
  bool Cast(const Ray& ray, float maxDistance, LayerMask mask, TriggerHits triggers,
            bool all) const;
  RaycastHit ToHit(const PhysicsRayHit& found) const;
  void SetOwner(PhysicsActorId actor, ActorOwner owner);
  static std::uint32_t GroupOf(const Rigidbody* body);
  // Drag as a coefficient (velocity decays by e^-drag per second) to the backend's share of
  // velocity lost per second.
  static float DampingOf(float drag);
  static ActorMotion MotionOf(const Rigidbody* body);

  std::unique_ptr<PhysicsBackend> backend_;
  Vector3 gravity_{0, -9.81f, 0};
  std::uint32_t layerMasks_[32];
  // Bodies and colliders join and leave outside the passes over them (contacts are delivered
  // after the passes), so removal fills the gap from the back.
  SlotList<Rigidbody, &Rigidbody::slot_, SlotOrder::Swap> bodies_;
  SlotList<Collider, &Collider::slot_, SlotOrder::Swap> colliders_;
  SlotList<Rigidbody, &Rigidbody::dynamicSlot_, SlotOrder::Swap> dynamicBodies_;
  SlotList<Collider, &Collider::geometrySlot_, SlotOrder::Swap> selfChangingGeometry_;
  // The bodies and colliders whose objects moved, scaled, changed parent or layer.
  TransformChanges bodyChanges_;
  TransformChanges colliderChanges_;
  std::vector<PhysicsPose> poses_;  // read, not yet handed to the backend
  std::vector<ActorOwner> owners_;  // by actor index
  bool structureDirty_ = false;
  bool resolveAll_ = false;
  ContactTracker contacts_;
  std::vector<PhysicsContact> contactScratch_;
  mutable std::vector<PhysicsRayHit> rayScratch_;
};

}  // namespace engine

#pragma once
// The seam between the physics service and the library that simulates it. The service turns
// bodies and colliders into actors (one simulated object with a list of convex shapes) and asks
// the backend to step them, report the touching shape pairs and cast rays. Nothing here knows a
// component; nothing outside a backend knows the library.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A simulated object of a backend. Indices are small and reused once an actor is destroyed; the
// generation tells a reused slot apart. Treat as opaque.
struct PhysicsActorId {
  std::uint32_t index = 0;  // 0 is never an actor
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const PhysicsActorId&) const = default;
};

enum class ActorMotion { Static, Kinematic, Dynamic };

// One convex shape of an actor, placed relative to the actor's origin (its centre of mass).
// Dimensions are final: the service has already applied the object's scale.
struct PhysicsShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };
  Kind kind = Kind::Box;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 halfExtents{0.5f};    // box
  float radius = 0.5f;          // sphere, capsule
  float height = 2.0f;          // capsule, caps included
  int axis = 1;                 // capsule: 0 x, 1 y, 2 z
  std::vector<Vector3> points;  // convex hull
};

struct PhysicsActorDesc {
  ActorMotion motion = ActorMotion::Static;
  // A trigger reports overlaps and never pushes anything.
  bool trigger = false;
  int layer = 0;
  // Actors sharing a non-zero group never touch each other (a body and its own triggers).
  std::uint32_t group = 0;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  float mass = 1.0f;
  bool useGravity = true;
  float linearDamping = 0.0f;  // fraction of velocity lost per second
  float angularDamping = 0.05f;
  Vector3 linearFactor{1};  // 0 on a frozen axis
  Vector3 angularFactor{1};
  std::vector<PhysicsShape> shapes;
};

// A pair of shapes that touched after a step. normals[i] points from B towards A.
struct PhysicsContact {
  PhysicsActorId actorA, actorB;
  int shapeA = 0, shapeB = 0;
  int pointCount = 0;
  Vector3 points[4];
  Vector3 normals[4];
  float separations[4] = {0, 0, 0, 0};
};

struct PhysicsPose {
  PhysicsActorId actor;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  // Teleport moves a dynamic actor at once (velocity kept); otherwise a kinematic actor travels
  // to the pose during the next step, and static actors and triggers are simply placed there.
  bool teleport = false;
};

struct PhysicsRayHit {
  PhysicsActorId actor;
  int shape = 0;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
};

class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;

  virtual void SetGravity(const Vector3& gravity) = 0;
  // Bit b of row l is set when layer l collides with layer b. Existing pairs are filtered again.
  virtual void SetLayerCollisionMasks(const std::uint32_t (&masks)[32]) = 0;

  virtual PhysicsActorId CreateActor(const PhysicsActorDesc& desc) = 0;
  virtual void DestroyActor(PhysicsActorId actor) = 0;
  // Replaces everything the description says (shapes, motion, layer, mass ...), keeping the
  // velocities of a dynamic actor. Pairs are found anew.
  virtual void RebuildActor(PhysicsActorId actor, const PhysicsActorDesc& desc) = 0;
  // Moves the actor to another layer, its shapes and motion kept; its pairs are judged again by
  // the layer matrix from the next step on.
  virtual void SetLayer(PhysicsActorId actor, int layer) = 0;

  // Places every actor that moved since the last step in one call; ids of actors destroyed
  // meanwhile are passed over.
  virtual void SetPoses(const std::vector<PhysicsPose>& poses) = 0;
  virtual void GetPose(PhysicsActorId actor, Vector3& position, Quaternion& rotation) const = 0;

  virtual void SetMass(PhysicsActorId actor, float mass) = 0;
  virtual void SetUseGravity(PhysicsActorId actor, bool useGravity) = 0;
  virtual void SetDamping(PhysicsActorId actor, float linear, float angular) = 0;
  virtual void SetFactors(PhysicsActorId actor, const Vector3& linear, const Vector3& angular) = 0;

  virtual Vector3 LinearVelocity(PhysicsActorId actor) const = 0;
  virtual void SetLinearVelocity(PhysicsActorId actor, const Vector3& velocity) = 0;
  virtual Vector3 AngularVelocity(PhysicsActorId actor) const = 0;
  virtual void SetAngularVelocity(PhysicsActorId actor, const Vector3& velocity) = 0;
  // Forces act during the next step only; impulses change the velocity at once. Points are in
  // world space.
  virtual void AddForce(PhysicsActorId actor, const Vector3& force) = 0;
  virtual void AddImpulse(PhysicsActorId actor, const Vector3& impulse) = 0;
  virtual void AddForceAtPoint(PhysicsActorId actor, const Vector3& force,
                               const Vector3& point) = 0;
  virtual void AddImpulseAtPoint(PhysicsActorId actor, const Vector3& impulse,
                                 const Vector3& point) = 0;
  virtual void AddTorque(PhysicsActorId actor, const Vector3& torque) = 0;
  virtual void AddTorqueImpulse(PhysicsActorId actor, const Vector3& impulse) = 0;
  virtual bool IsSleeping(PhysicsActorId actor) const = 0;
  virtual void WakeUp(PhysicsActorId actor) = 0;

  virtual void Step(float seconds) = 0;
  // Every pair of shapes the backend keeps contact points for after the last step (shapes within
  // its own small breaking distance), closest points first.
  virtual void CollectContacts(std::vector<PhysicsContact>& out) const = 0;

  // Hits along the ray up to maxDistance that `accept` keeps; with `all` false only the nearest.
  // Rays that start inside a shape do not hit it.
  using RayFilter = std::function<bool(PhysicsActorId, int shape)>;
  virtual void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, bool all,
                       const RayFilter& accept, std::vector<PhysicsRayHit>& out) const = 0;
};

}  // namespace engine

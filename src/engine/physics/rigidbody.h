#pragma once
// A rigid body: the colliders at and below its object (down to the next body) move with it.
// A dynamic body is moved by the simulation and writes its pose to its object after each physics
// step; a kinematic body follows its object's transform and pushes dynamic bodies out of the way.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/slot_list.h"
#include "engine/core/transform_watch.h"
#include "engine/physics/physics_backend.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass x distance / time^2, over the next step
  Acceleration,    // distance / time^2 whatever the mass, over the next step
  Impulse,         // mass x distance / time, at once
  VelocityChange,  // distance / time whatever the mass, at once
};

enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
         static_cast<std::uint32_t>(flag);
}

// The physics world hears through the body's transform watch when its object moves, scales or
// changes its layer.
class Rigidbody final : public Component, private TransformWatch {
 public:
  static constexpr float kMinimumMass = 1e-7f;

  Rigidbody() = default;
  // Copies the settings and the velocities; the copy joins the physics world on its own.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  // Kept at or above kMinimumMass. Changing it keeps the body's velocity.
  void SetMass(float mass);
  bool IsKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Air resistance: without other forces the velocity decays by e^-drag per second.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  // Frozen axes stop moving at once and ignore every force and velocity given along them.
  void SetConstraints(RigidbodyConstraints constraints);

  // World-space velocity; a kinematic body reports how its transform moved during the last step.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // The point the body turns about (the middle of its solid colliders), in world space.
  Vector3 WorldCenterOfMass() const;

  // Forces act on dynamic bodies only.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  // A push away from `center` that falls off linearly to nothing at `radius` (a radius of 0
  // pushes at full strength at any distance). The upwards modifier lowers the centre by that much
  // for the direction only, lifting the body.
  void AddExplosionForce(float force, const Vector3& center, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  bool Simulated() const;  // has an actor after pending changes were applied
  Vector3 LinearMask() const;
  Vector3 AngularMask() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_{0};  // while the body has no actor
  Vector3 angularVelocity_{0};

  // Kept by the physics world while the body is enabled.
  PhysicsWorld* physics_ = nullptr;
  std::size_t slot_ = kNoSlot;
  std::size_t dynamicSlot_ = kNoSlot;  // among the dynamic bodies
  PhysicsActorId actor_{};
  std::vector<Collider*> solids_;          // solid colliders attached, possibly with holes
  std::vector<Collider*> shapeColliders_;  // the collider behind each shape of the actor
  Vector3 centerOfMass_{0};                // in the object's frame, unscaled
  Vector3 scale_{1};                       // of the object, when the shapes were last built
  Vector3 lastPosition_{0};
  Quaternion lastRotation_{1, 0, 0, 0};
  int layer_ = 0;
  bool shapesDirty_ = true;
  bool motionChanged_ = false;
};

}  // namespace engine

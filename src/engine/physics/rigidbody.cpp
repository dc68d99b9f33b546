/*
 * Keeps a body's settings and velocities in its own fields and mirrors them to a backend actor
 * while the physics world holds one. Most setters store the value first, then call Simulated(),
 * which flushes the world's pending changes, and push the value only if an actor results. Forces
 * need an actor and are dropped without one. OnEnable registers the body with the world; OnDisable
 * and the destructor unregister it through physics_.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Velocities go through the accessors, so a simulated source hands over its actor's live values
// rather than older fields. The links to the world, the actor and the colliders keep their
// defaults, so the copy never shares the source's actor.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (World* world = GetWorld())
    if (auto* physics = world->Get<PhysicsWorld>()) physics->Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->Unregister(*this);
  // Zeroed after Unregister, so whatever that call leaves here is dropped and a re-enabled body
  // starts at rest unless a velocity is set in between.
  velocity_ = Vector3(0);
  angularVelocity_ = Vector3(0);
}

// Although const, this makes the world apply pending changes, which may create or replace the
// actor, so read actor_ only after the call.
bool Rigidbody::Simulated() const {
  if (!physics_) return false;
  physics_->Flush();
  return static_cast<bool>(actor_);
}

// 1 for a free axis and 0 for a frozen one: with FreezePositionY the mask is {1, 0, 1}, and a
// velocity {3, 4, 5} times it becomes {3, 0, 5}.
Vector3 Rigidbody::LinearMask() const {
  return {HasFlag(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasFlag(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasFlag(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::AngularMask() const {
  return {HasFlag(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasFlag(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, kMinimumMass);
  if (!kinematic_ && Simulated()) physics_->backend_->SetMass(actor_, mass_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  if (kinematic) {
    velocity_ = Vector3(0);
    angularVelocity_ = Vector3(0);
  }
  // Set before MotionChanged, so the world sees the new mode. The actor is not altered here; the
  // dirty marks leave that to the world.
  kinematic_ = kinematic;
  if (physics_) {
    physics_->MotionChanged(*this);
    motionChanged_ = true;
    shapesDirty_ = true;
    physics_->MarkStructureDirty();
  }
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (Simulated()) physics_->backend_->SetUseGravity(actor_, useGravity_);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (Simulated())
    physics_->backend_->SetDamping(actor_, PhysicsWorld::DampingOf(drag_),
                                   PhysicsWorld::DampingOf(angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  // The backend takes both dampings in one call, so SetDrag sends the pair; clamping drag_ again
  // changes nothing.
  SetDrag(drag_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  velocity_ *= LinearMask();
  angularVelocity_ *= AngularMask();
  if (!Simulated()) return;
  PhysicsBackend& backend = *physics_->backend_;
  backend.SetFactors(actor_, LinearMask(), AngularMask());
  if (!kinematic_) {
    // Masks the actor's current velocity, not the field, which may be older than the last step:
    // {2, -5, 0} with Y frozen becomes {2, 0, 0}.
    backend.SetLinearVelocity(actor_, backend.LinearVelocity(actor_) * LinearMask());
    backend.SetAngularVelocity(actor_, backend.AngularVelocity(actor_) * AngularMask());
    // A body held still may have fallen asleep; what its freed axes let it do starts now.
    backend.WakeUp(actor_);
  }
}

// Does not flush, unlike the setters: while an actor is still pending, the answer is the stored
// field.
Vector3 Rigidbody::Velocity() const {
  if (physics_ && actor_) return physics_->backend_->LinearVelocity(actor_);
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (kinematic_) return;
  velocity_ = velocity * LinearMask();
  if (Simulated()) physics_->backend_->SetLinearVelocity(actor_, velocity_);
}

Vector3 Rigidbody::AngularVelocity() const {
  if (physics_ && actor_) return physics_->backend_->AngularVelocity(actor_);
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (kinematic_) return;
  angularVelocity_ = velocity * AngularMask();
  if (Simulated()) physics_->backend_->SetAngularVelocity(actor_, angularVelocity_);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  const Transform& t = GetTransform();
  // The offset is rotated but not scaled, because centerOfMass_ is kept unscaled.
  return t.Position() + t.Rotation() * centerOfMass_;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (kinematic_ || !Simulated()) return;
  PhysicsBackend& backend = *physics_->backend_;
  switch (mode) {
    case ForceMode::Force:
      backend.AddForce(actor_, force);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels the later division by it: 3 on a body of mass 2 is sent as
      // 6, which accelerates it by 3.
      backend.AddForce(actor_, force * mass_);
      break;
    case ForceMode::Impulse:
      backend.AddImpulse(actor_, force);
      break;
    case ForceMode::VelocityChange:
      backend.AddImpulse(actor_, force * mass_);
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (kinematic_ || !Simulated()) return;
  PhysicsBackend& backend = *physics_->backend_;
  switch (mode) {
    case ForceMode::Force:
      backend.AddTorque(actor_, torque);
      break;
    case ForceMode::Impulse:
      backend.AddTorqueImpulse(actor_, torque);
      break;
    // Changes of angular velocity that ignore the body's inertia.
    case ForceMode::Acceleration:
      // One step's worth of acceleration: 10 over a step of 0.02 s adds 0.2 rad/s.
      // SetAngularVelocity also drops the frozen axes.
      SetAngularVelocity(AngularVelocity() + torque * GetTime().FixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(AngularVelocity() + torque);
      break;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (kinematic_ || !Simulated()) return;
  PhysicsBackend& backend = *physics_->backend_;
  switch (mode) {
    case ForceMode::Force:
      backend.AddForceAtPoint(actor_, force, position);
      break;
    case ForceMode::Acceleration:
      // The mass cancels for the linear motion only; the spin from an off-centre point still
      // depends on the body's inertia.
      backend.AddForceAtPoint(actor_, force * mass_, position);
      break;
    case ForceMode::Impulse:
      backend.AddImpulseAtPoint(actor_, force, position);
      break;
    case ForceMode::VelocityChange:
      backend.AddImpulseAtPoint(actor_, force * mass_, position);
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (kinematic_ || !Simulated()) return;
  const Vector3 body = WorldCenterOfMass();
  const float distance = math::Distance(body, center);
  if (radius > 0 && distance > radius) return;
  // With radius 10 and distance 4 the falloff is 0.6, so a force of 100 pushes with 60. A negative
  // radius acts like 0.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 direction = math::Normalized(body - (center - math::kUp * upwardsModifier));
  // A body exactly on the lowered centre has no direction away from it, so it is pushed straight
  // up.
  if (direction == Vector3(0)) direction = math::kUp;
  AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
  return physics_ && actor_ && !kinematic_ && physics_->backend_->IsSleeping(actor_);
}

void Rigidbody::WakeUp() {
  if (Simulated()) physics_->backend_->WakeUp(actor_);
}

}  // namespace engine

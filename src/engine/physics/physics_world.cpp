/*
 * Keeps the backend's simulation in step with the scene's bodies and colliders. Registration and
 * changes mostly set flags: needsResolve_ when a collider's body must be looked up, shapeDirty_ or
 * shapesDirty_ when geometry must be made again, structureDirty_ when Flush has such work to do. A
 * solid collider with a body becomes one shape of the body's actor; a static collider or a trigger
 * gets its own actor. A fixed step reads touched transforms, flushes, steps, writes dynamic poses
 * back and then delivers contacts. Contacts and ray hits name an actor and shape number, which
 * owners_ and shapeColliders_ turn back into a collider.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Rough volume and middle of a shape, to place the centre of mass of a body of several shapes.
float VolumeOf(const PhysicsShape& s) {
  switch (s.kind) {
    case PhysicsShape::Kind::Box:
      // The extents are halves, so each axis doubles: 0.5 on all three gives 8 * 0.125 = 1.
      return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case PhysicsShape::Kind::Sphere:
      return 4.18879f * s.radius * s.radius * s.radius;
    case PhysicsShape::Kind::Capsule:
      // The two caps make one sphere and the rest is a cylinder: radius 0.5 and height 2 give 0.52
      // + 0.79 = 1.31. A height under two radii counts as the sphere alone.
      return 4.18879f * s.radius * s.radius * s.radius +
             math::kPi * s.radius * s.radius * std::max(0.0f, s.height - 2.0f * s.radius);
    case PhysicsShape::Kind::ConvexHull: {
      if (s.points.empty()) return 0;
      // A hull is weighed by its bounding box, which overstates it but is enough for weighting.
      Bounds b{s.points[0], Vector3(0)};
      for (const Vector3& p : s.points) b.Encapsulate(p);
      // The floor keeps a flat hull, whose box has no volume, from dropping out of the weighting.
      return std::max(b.Size().x * b.Size().y * b.Size().z, 1e-9f);
    }
  }
  return 0;
}

Vector3 MiddleOf(const PhysicsShape& s) {
  // Box, sphere and capsule are centred on their own position; a hull's points may lie off to one
  // side of it.
  if (s.kind != PhysicsShape::Kind::ConvexHull || s.points.empty()) return Vector3(0);
  Bounds b{s.points[0], Vector3(0)};
  for (const Vector3& p : s.points) b.Encapsulate(p);
  return b.center;
}

}  // namespace

PhysicsWorld::PhysicsWorld(std::unique_ptr<PhysicsBackend> backend) : backend_(std::move(backend)) {
  // The masks have no initial value of their own, so they must be filled before the backend gets
  // them.
  for (auto& mask : layerMasks_) mask = 0xFFFFFFFFu;
  // Slot 0 stays without an owner, matching the actor index that is never used, so a null id finds
  // no collider.
  owners_.resize(1);
  backend_->SetGravity(gravity_);
  backend_->SetLayerCollisionMasks(layerMasks_);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the service; any left behind must not call back.
  for (Collider* c : colliders_) {
    // With physics_ null the component no longer points at this service, and it must stop watching
    // because the change lists are members that end with it.
    c->physics_ = nullptr;
    c->StopWatching();
  }
  for (Rigidbody* b : bodies_) {
    b->physics_ = nullptr;
    b->StopWatching();
  }
}

// Turns e^-drag decay into a share lost per second: drag 0 gives 0, drag 1 gives about 0.63, and
// large drags approach 1. Negative drag counts as 0.
float PhysicsWorld::DampingOf(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

// A body's actor and its triggers' actors share this number, so they never touch each other.
// Static colliders get 0, which means no group.
std::uint32_t PhysicsWorld::GroupOf(const Rigidbody* body) { return body ? body->Id().index : 0; }

ActorMotion PhysicsWorld::MotionOf(const Rigidbody* body) {
  if (!body) return ActorMotion::Static;
  return body->kinematic_ ? ActorMotion::Kinematic : ActorMotion::Dynamic;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  backend_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Layers outside 0 to 31 are ignored; shifting by them would be undefined.
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  const std::uint32_t a = 1u << layerA, b = 1u << layerB;
  if (ignore) {
    // Both rows change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row
    // 3 and bit 3 of row 5.
    layerMasks_[layerA] &= ~b;
    layerMasks_[layerB] &= ~a;
  } else {
    layerMasks_[layerA] |= b;
    layerMasks_[layerB] |= a;
  }
  backend_->SetLayerCollisionMasks(layerMasks_);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return ((layerMasks_[layerA] >> layerB) & 1u) == 0;
}

// ---- registration ----

void PhysicsWorld::Register(Rigidbody& body) {
  body.physics_ = this;
  bodies_.Add(body);
  if (!body.kinematic_) dynamicBodies_.Add(body);
  body.StartWatching(body.GetTransform(), bodyChanges_);
  // No actor is made yet. The dirty flags leave that to the next Flush, when the colliders below
  // have been assigned.
  body.actor_ = {};
  body.solids_.clear();
  body.shapeColliders_.clear();
  body.shapesDirty_ = true;
  body.motionChanged_ = false;
  // Colliders below now belong to this body, or still to a nearer one.
  for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>(true))
    if (c->physics_ == this) c->needsResolve_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  // This must come before the body's lists are cleared, since Detach writes into them. It also
  // removes the triggers' own actors, and the flag makes each collider look for another body or
  // become static.
  for (Collider* c : colliders_)
    if (c->body_ == &body) {
      Detach(*c);
      c->needsResolve_ = true;
    }
  if (body.actor_) {
    backend_->DestroyActor(body.actor_);
    SetOwner(body.actor_, {});
    body.actor_ = {};
  }
  bodies_.Remove(body);
  dynamicBodies_.Remove(body);
  body.StopWatching();
  body.physics_ = nullptr;
  body.solids_.clear();
  body.shapeColliders_.clear();
  structureDirty_ = true;
}

void PhysicsWorld::Register(Collider& collider) {
  collider.physics_ = this;
  colliders_.Add(collider);
  // Such geometry can change without its transform being touched, so ReadScene compares its
  // version on every read.
  if (collider.GeometryChangesByItself()) selfChangingGeometry_.Add(collider);
  collider.StartWatching(collider.GetTransform(), colliderChanges_);
  collider.body_ = nullptr;
  collider.actor_ = {};
  collider.shapeIndex_ = -1;
  collider.touching_ = 0;
  collider.needsResolve_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  // Detach needs the collider's body and shape index, so it runs before the collider is cut off
  // from the service.
  Detach(collider);
  contacts_.Forget(collider);
  colliders_.Remove(collider);
  selfChangingGeometry_.Remove(collider);
  collider.StopWatching();
  collider.physics_ = nullptr;
  collider.chain_.clear();
}

void PhysicsWorld::MotionChanged(Rigidbody& body) {
  // WriteBack goes through this list, so a kinematic body left on it would have its object
  // overwritten with the simulated pose.
  if (body.kinematic_)
    dynamicBodies_.Remove(body);
  else
    dynamicBodies_.Add(body);
}

void PhysicsWorld::ChangeKind(Collider& collider) {
  contacts_.Forget(collider);
  // Detaching clears the shape index and the actor, so Resolve sees the collider as not placed and
  // attaches it anew even when its body is the same.
  Detach(collider);
  collider.needsResolve_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::SetOwner(PhysicsActorId actor, ActorOwner owner) {
  if (!actor) return;
  // Grows to fit the index: a first actor 7 makes eight slots. A reused index simply overwrites
  // its slot, which was emptied when the old actor was destroyed.
  if (owners_.size() <= actor.index) owners_.resize(actor.index + 1);
  owners_[actor.index] = owner;
}

// Looks up by index alone, without the generation, so whoever destroys an actor must also clear
// its owner.
Collider* PhysicsWorld::ColliderOf(PhysicsActorId actor, int shape) const {
  if (actor.index >= owners_.size()) return nullptr;
  const ActorOwner& owner = owners_[actor.index];
  // An actor owned by a collider has a single shape, so the shape number does not matter.
  if (owner.collider) return owner.collider;
  if (!owner.body || shape < 0 ||
      static_cast<std::size_t>(shape) >= owner.body->shapeColliders_.size())
    return nullptr;
  return owner.body->shapeColliders_[static_cast<std::size_t>(shape)];
}

// ---- structure ----

bool PhysicsWorld::ChainIntact(const Collider& collider) const {
  const auto& chain = collider.chain_;
  // Walks the links recorded by Resolve. A transform above the first is read only after the link
  // below has confirmed it as the present parent, so an ancestor that has gone is not
  // dereferenced.
  if (chain.empty()) return false;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    if (chain[i]->Parent() != chain[i + 1]) return false;
  // Without a body, a new parent anywhere above might bring one.
  return collider.body_ || chain.back()->Parent() == nullptr;
}

void PhysicsWorld::Resolve(Collider& collider) {
  Rigidbody* found = nullptr;
  std::vector<Transform*> chain;
  // The climb starts at the collider's own object and stops at the nearest body registered here;
  // bodies that are not registered are passed over. Without one the chain runs to the root.
  for (Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    chain.push_back(t);
    Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>();
    if (rb && rb->physics_ == this) {
      found = rb;
      break;
    }
  }
  collider.chain_ = std::move(chain);
  // A freshly detached collider has a null body too, so comparing bodies alone would take one that
  // finds no body for unchanged and leave it without an actor.
  const bool placed = collider.actor_ || collider.shapeIndex_ >= 0;
  if (placed && found == collider.body_) {
    // Still where it was in the structure; it may have moved meanwhile.
    Sync(collider);
    return;
  }
  Detach(collider);
  Attach(collider, found);
}

void PhysicsWorld::Detach(Collider& collider) {
  if (collider.actor_) {
    backend_->DestroyActor(collider.actor_);
    // The owner slot is found through the id, so the id is reset last.
    SetOwner(collider.actor_, {});
    collider.actor_ = {};
  }
  if (Rigidbody* body = collider.body_; body && collider.shapeIndex_ >= 0) {
    // Entries are nulled, not erased: the backend keeps the old shapes until the rebuild, and the
    // numbers of the remaining colliders must still match them.
    body->solids_[static_cast<std::size_t>(collider.shapeIndex_)] = nullptr;
    std::replace(body->shapeColliders_.begin(), body->shapeColliders_.end(), &collider,
                 static_cast<Collider*>(nullptr));
    body->shapesDirty_ = true;
    structureDirty_ = true;
  }
  collider.body_ = nullptr;
  collider.shapeIndex_ = -1;
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
  collider.body_ = body;
  // Whichever rebuild follows reads the present geometry, so an earlier request is settled by it.
  collider.shapeDirty_ = false;
  // A solid collider on its body's own object rides along: the body hears of its moves, scale
  // and layer, and no parent can come between them.
  const bool riding =
      body && !collider.trigger_ && &body->GetTransform() == &collider.GetTransform();
  if (riding)
    collider.StopWatching();
  else if (!collider.Watched())
    collider.StartWatching(collider.GetTransform(), colliderChanges_);
  if (body && !collider.trigger_) {
    // A provisional place at the end of the list; RebuildBody closes gaps and renumbers.
    // ApplyStructure rebuilds dirty bodies after its collider pass, so the shape is added in the
    // same flush.
    collider.shapeIndex_ = static_cast<int>(body->solids_.size());
    body->solids_.push_back(&collider);
    body->shapesDirty_ = true;
  } else {
    RebuildOwnActor(collider);
  }
}

void PhysicsWorld::ReadPose(Collider& collider, Rigidbody* body) {
  const Transform& t = collider.GetTransform();
  collider.scale_ = t.LossyScale();
  collider.layer_ = collider.GetGameObject().Layer();
  collider.geometryVersion_ = collider.GeometryVersion();
  if (!body) return;
  const Transform& bt = body->GetTransform();
  // On the body's own object the offset is just the scaled centre, with no trip through world
  // space.
  if (&bt == &t) {
    collider.localPosition_ = collider.center_ * collider.scale_;
    collider.localRotation_ = math::Identity();
  } else {
    // Expresses the world centre in the body's rotated but unscaled frame. With the body at the
    // origin turned 90 degrees about y, a child at (2, 0, 0) gets the local position (0, 0, 2).
    const Quaternion inverse = glm::inverse(bt.Rotation());
    collider.localPosition_ = inverse * (t.TransformPoint(collider.center_) - bt.Position());
    collider.localRotation_ = glm::normalize(inverse * t.Rotation());
  }
}

void PhysicsWorld::RebuildOwnActor(Collider& collider) {
  collider.shapeDirty_ = false;
  const Transform& t = collider.GetTransform();
  // Without a body only scale, layer and geometry version are read; this actor sits at its
  // object's origin and needs no local pose.
  ReadPose(collider, nullptr);
  collider.worldPosition_ = t.Position();
  collider.worldRotation_ = t.Rotation();
  PhysicsActorDesc desc;
  desc.shapes.resize(1);
  PhysicsShape& shape = desc.shapes[0];
  // Sizes take the positive scale while the centre below keeps the sign: scale -2 on x with centre
  // 1 doubles the size and puts the shape at -2. If no shape can be made, the collider has no
  // actor until a later rebuild succeeds.
  if (!collider.MakeShape(Abs(collider.scale_), shape)) {
    if (collider.actor_) {
      backend_->DestroyActor(collider.actor_);
      SetOwner(collider.actor_, {});
      collider.actor_ = {};
    }
    return;
  }
  shape.position = collider.center_ * collider.scale_;
  // A trigger on a body takes that body's motion; a collider without a body is static.
  desc.motion = MotionOf(collider.body_);
  desc.trigger = collider.trigger_;
  desc.layer = collider.layer_;
  desc.group = GroupOf(collider.body_);
  desc.position = collider.worldPosition_;
  desc.rotation = collider.worldRotation_;
  if (collider.actor_) {
    backend_->RebuildActor(collider.actor_, desc);
  } else {
    collider.actor_ = backend_->CreateActor(desc);
    SetOwner(collider.actor_, {nullptr, &collider});
  }
}

// Leaves pose and shapes at their defaults for RebuildBody to fill in.
PhysicsActorDesc PhysicsWorld::DescribeBody(const Rigidbody& body) const {
  PhysicsActorDesc desc;
  desc.motion = MotionOf(&body);
  desc.layer = body.GetGameObject().Layer();
  desc.group = GroupOf(&body);
  desc.mass = body.mass_;
  desc.useGravity = body.useGravity_;
  desc.linearDamping = DampingOf(body.drag_);
  desc.angularDamping = DampingOf(body.angularDrag_);
  desc.linearFactor = body.LinearMask();
  desc.angularFactor = body.AngularMask();
  return desc;
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  body.shapesDirty_ = false;
  // Removes the gaps Detach left, then renumbers so that shapeIndex_ again matches the place in
  // solids_.
  std::erase(body.solids_, nullptr);
  for (std::size_t i = 0; i < body.solids_.size(); ++i)
    body.solids_[i]->shapeIndex_ = static_cast<int>(i);

  PhysicsActorDesc desc = DescribeBody(body);
  body.shapeColliders_.clear();
  Vector3 weighted{0};
  float volume = 0;
  for (Collider* c : body.solids_) {
    ReadPose(*c, &body);
    c->shapeDirty_ = false;
    PhysicsShape shape;
    // A collider without a shape stays in solids_ but is left out of shapeColliders_, so the two
    // can differ: if the second of three makes none, backend shape 1 belongs to the collider with
    // shapeIndex_ 2.
    if (!c->MakeShape(Abs(c->scale_), shape)) continue;
    shape.position = c->localPosition_;
    shape.rotation = c->localRotation_;
    const float v = VolumeOf(shape);
    weighted += (shape.position + shape.rotation * MiddleOf(shape)) * v;
    volume += v;
    desc.shapes.push_back(std::move(shape));
    body.shapeColliders_.push_back(c);
  }
  // Average of the shape middles weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give
  // x = 3, and the shapes then move to -3 and 1. With no volume the object's origin is used.
  body.centerOfMass_ = volume > 0 ? weighted / volume : Vector3(0);
  for (PhysicsShape& shape : desc.shapes) shape.position -= body.centerOfMass_;

  const Transform& t = body.GetTransform();
  body.scale_ = t.LossyScale();
  body.lastPosition_ = t.Position();
  body.lastRotation_ = t.Rotation();
  body.layer_ = desc.layer;
  // The actor's origin is the centre of mass, not the object's origin; WriteBack undoes this
  // offset.
  desc.position = body.lastPosition_ + body.lastRotation_ * body.centerOfMass_;
  desc.rotation = body.lastRotation_;

  // A kinematic body without solid shapes has nothing to simulate.
  const bool needed = !body.kinematic_ || !desc.shapes.empty();
  if (needed && body.actor_) {
    backend_->RebuildActor(body.actor_, desc);
  } else if (needed) {
    body.actor_ = backend_->CreateActor(desc);
    SetOwner(body.actor_, {&body, nullptr});
    if (!body.kinematic_) {
      // RebuildActor keeps velocities by itself, but a new actor starts with none and is given
      // those stored on the body.
      backend_->SetLinearVelocity(body.actor_, body.velocity_);
      backend_->SetAngularVelocity(body.actor_, body.angularVelocity_);
    }
  } else if (body.actor_) {
    backend_->DestroyActor(body.actor_);
    SetOwner(body.actor_, {});
    body.actor_ = {};
  }

  if (body.motionChanged_) {
    body.motionChanged_ = false;
    // Colliders of this body with an actor of their own are its triggers, whose motion follows the
    // body's.
    for (Collider* c : colliders_)
      if (c->body_ == &body && c->actor_) RebuildOwnActor(*c);
  }
}

void PhysicsWorld::Flush() {
  // Structure goes first, so queued poses reach actors that already exist in their new form.
  if (structureDirty_) ApplyStructure();
  if (!poses_.empty()) {
    backend_->SetPoses(poses_);
    poses_.clear();
  }
}

void PhysicsWorld::ApplyStructure() {
  // Cleared before the work, so a mark set during the pass is kept for the next flush.
  structureDirty_ = false;
  for (std::size_t i = 0; i < colliders_.Extent(); ++i) {
    Collider& c = *colliders_[i];
    if (c.needsResolve_) {
      // Cleared before Resolve, because Sync, which Resolve may call, returns at once while it is
      // set.
      c.needsResolve_ = false;
      Resolve(c);
    }
    // Tested after Resolve, whose Sync may have found a new scale and set this flag.
    if (c.shapeDirty_) {
      if (!c.body_ || c.trigger_)
        RebuildOwnActor(c);
      else
        c.body_->shapesDirty_ = true;
    }
  }
  // Bodies come after the colliders, so a body that gained or lost several shapes is rebuilt once.
  for (Rigidbody* body : bodies_)
    if (body->shapesDirty_) RebuildBody(*body);
}

void PhysicsWorld::SyncTransforms() { ReadScene(); }

// ---- the step ----

void PhysicsWorld::ReadScene() {
  // Colliders go before bodies: a child that moved against its body marks the body dirty, and the
  // body's Sync then queues no pose built on the old centre of mass.
  colliderChanges_.Take([this](TransformWatch& watch) { Sync(static_cast<Collider&>(watch)); });
  bodyChanges_.Take([this](TransformWatch& watch) { Sync(static_cast<Rigidbody&>(watch)); });
  for (Collider* c : selfChangingGeometry_)
    if (c->GeometryVersion() != c->geometryVersion_) {
      c->shapeDirty_ = true;
      structureDirty_ = true;
    }
  Flush();
}

void PhysicsWorld::Sync(Collider& c) {
  if (c.needsResolve_) return;  // placed anew from its present pose
  if (!ChainIntact(c)) {
    c.needsResolve_ = true;
    structureDirty_ = true;
    return;
  }
  const Transform& t = c.GetTransform();
  // Scale is baked into the shapes, so a new scale needs a rebuild, which also reads the present
  // pose and layer.
  if (t.LossyScale() != c.scale_) {
    c.shapeDirty_ = true;
    structureDirty_ = true;
    return;
  }
  if (!c.body_ || c.trigger_) {
    if (const int layer = c.GetGameObject().Layer(); layer != c.layer_) {
      // Without an actor, or with a rebuild due, there is nothing to relabel; the rebuild reads
      // the layer itself.
      if (!c.actor_ || c.shapeDirty_) {
        c.shapeDirty_ = true;
        structureDirty_ = true;
        return;
      }
      c.layer_ = layer;
      backend_->SetLayer(c.actor_, layer);
    }
    if (c.actor_ && !c.shapeDirty_)
      Follow(c.actor_, t, c.worldPosition_, c.worldRotation_, Vector3(0), false);
  } else if (&c.body_->GetTransform() != &t && c.shapeIndex_ >= 0) {
    // A child collider that moved relative to its body reshapes the body.
    const Vector3 oldPosition = c.localPosition_;
    const Quaternion oldRotation = c.localRotation_;
    // ReadPose overwrites the stored local pose, hence the copies above. A child carried along
    // unchanged by its body needs no rebuild.
    ReadPose(c, c.body_);
    if (c.localPosition_ != oldPosition || c.localRotation_ != oldRotation) {
      c.body_->shapesDirty_ = true;
      structureDirty_ = true;
    }
  }
}

void PhysicsWorld::Sync(Rigidbody& b) {
  const Transform& t = b.GetTransform();
  if (t.LossyScale() != b.scale_) {
    b.shapesDirty_ = true;
    structureDirty_ = true;
    return;
  }
  // Debris turning into what the monster walks through changes its layer only: its shapes stay
  // (a shattered piece's hull costs as much again as the shatter).
  if (const int layer = b.GetGameObject().Layer(); layer != b.layer_) {
    if (!b.actor_ || b.shapesDirty_) {
      b.shapesDirty_ = true;
      structureDirty_ = true;
      return;
    }
    b.layer_ = layer;
    backend_->SetLayer(b.actor_, layer);
  }
  // A body about to be rebuilt takes its present pose then.
  if (b.actor_ && !b.shapesDirty_)
    Follow(b.actor_, t, b.lastPosition_, b.lastRotation_, b.centerOfMass_, !b.kinematic_);
}

void PhysicsWorld::Follow(PhysicsActorId actor, const Transform& t, Vector3& lastPosition,
                          Quaternion& lastRotation, const Vector3& origin, bool teleport) {
  const Vector3 p = t.Position();
  const Quaternion q = t.Rotation();
  // WriteBack stores the pose it wrote, so the simulation's own moves compare equal here and are
  // not sent back as teleports.
  if (p == lastPosition && q == lastRotation) return;
  lastPosition = p;
  lastRotation = q;
  PhysicsPose& pose = poses_.emplace_back();
  pose.actor = actor;
  pose.position = p + q * origin;
  pose.rotation = q;
  pose.teleport = teleport;
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : dynamicBodies_) {
    // A sleeping body has not moved, so its object's transform is left untouched.
    if (!b->actor_ || backend_->IsSleeping(b->actor_)) continue;
    Vector3 p;
    Quaternion q;
    backend_->GetPose(b->actor_, p, q);
    Transform& t = b->GetTransform();
    t.SetPositionAndRotation(p - q * b->centerOfMass_, q);
    // Reads the pose back from the transform instead of keeping p and q, since going through a
    // parent may round it and Follow compares exactly.
    b->lastPosition_ = t.Position();
    b->lastRotation_ = t.Rotation();
  }
}

void PhysicsWorld::DeliverContacts() {
  contactScratch_.clear();
  backend_->CollectContacts(contactScratch_);
  contacts_.BeginStep();
  for (const PhysicsContact& contact : contactScratch_) {
    Collider* a = ColliderOf(contact.actorA, contact.shapeA);
    Collider* b = ColliderOf(contact.actorB, contact.shapeB);
    // Shapes that no longer map to a collider are dropped here.
    if (a && b && a != b) contacts_.Touch(*a, *b, contact, kContactOffset);
  }
  contacts_.EndStep();
  // Callbacks run last, when no pass over the lists is under way, so they may add or remove bodies
  // and colliders.
  contacts_.Dispatch();
}

void PhysicsWorld::OnFixedStep(World&, float step) {
  // Reading first lets the step see objects moved since the last one; writing back before the
  // contacts lets callbacks see the new poses.
  ReadScene();
  backend_->Step(step);
  WriteBack();
  DeliverContacts();
}

// ---- queries ----

bool PhysicsWorld::Cast(const Ray& ray, float maxDistance, LayerMask mask, TriggerHits triggers,
                        bool all) const {
  // Emptied before the early return, so a refused cast leaves no hits of an earlier one. The list
  // is shared by all casts: use its hits before casting again, and do not cast from two threads at
  // once.
  rayScratch_.clear();
  const_cast<PhysicsWorld*>(this)->Flush();  // applying pending additions changes nothing seen
  const Vector3 direction = math::Normalized(ray.direction);
  const float distance = std::min(maxDistance, kMaxRayDistance);
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (direction == Vector3(0) || !(distance > 0)) return false;
  auto accept = [&](PhysicsActorId actor, int shape) {
    const Collider* c = ColliderOf(actor, shape);
    // Shapes without a collider must be refused here, because ToHit uses the collider unchecked.
    if (!c || (c->trigger_ && triggers == TriggerHits::Ignore)) return false;
    return mask.Contains(c->GetGameObject().Layer());
  };
  backend_->Raycast(ray.origin, direction, distance, all, accept, rayScratch_);
  return !rayScratch_.empty();
}

RaycastHit PhysicsWorld::ToHit(const PhysicsRayHit& found) const {
  Collider* c = ColliderOf(found.actor, found.shape);
  return {&c->GetGameObject(), c, found.point, found.normal, found.distance};
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                           TriggerHits triggers) const {
  // On a miss the caller's hit is left as it was.
  if (!Cast(ray, maxDistance, mask, triggers, false)) return false;
  hit = ToHit(rayScratch_.front());
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 TriggerHits triggers) const {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, maxDistance, mask, hits, triggers);
  return hits;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                              std::vector<RaycastHit>& hits, TriggerHits triggers) const {
  // The list is cleared even when nothing is hit, so old results never remain.
  hits.clear();
  if (!Cast(ray, maxDistance, mask, triggers, true)) return;
  for (const PhysicsRayHit& found : rayScratch_) hits.push_back(ToHit(found));
  // The backend promises no order for several hits, so they are sorted nearest first.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace engine

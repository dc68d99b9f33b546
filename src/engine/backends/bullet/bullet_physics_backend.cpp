/*
 * Runs a Bullet dynamics world behind the PhysicsBackend interface. Callers hold ids of slot index
 * and generation; each slot owns its Bullet object and shapes, and the object's user index leads
 * from Bullet back to the slot. That index serves the pair filter, the contact list and the ray
 * tests alike. A change that alters which pairs may touch takes the actor out of the world and
 * puts it back, because Bullet asks the filter only when a pair first overlaps. Poses go in before
 * a step; poses and contacts are read after it.
 */
#include "engine/backends/bullet/bullet_physics_backend.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The engine's quaternion is built with w first, while Bullet's constructor takes w last.
Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform ToBullet(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBullet(q), ToBullet(p));
}

// Bodies slower than this for a couple of seconds fall asleep until something wakes them.
constexpr btScalar kSleepLinearSpeed = 0.05f;
constexpr btScalar kSleepAngularSpeed = 0.05f;
// A hull's margin lies outside its corners, so a small one keeps the collision surface close to
// the given points.
constexpr btScalar kHullMargin = 0.01f;

// One slot of the actor table. The slot may move when the table grows, but the Bullet objects live
// on the heap and keep their addresses, which the world relies on. The generation goes up on each
// destruction, so an old id no longer matches a reused slot.
struct Actor {
  std::uint32_t generation = 1;
  bool alive = false;
  ActorMotion motion = ActorMotion::Static;
  bool trigger = false;
  int layer = 0;
  std::uint32_t group = 0;
  bool useGravity = true;
  bool compound = false;
  // Destroyed in reverse order: the object, then the root that holds the shapes, then the shapes.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionShape> root;
  std::unique_ptr<btCollisionObject> object;
  // Not owning. It stays null for static actors and for triggers, even when a trigger's motion
  // says kinematic or dynamic, so code that needs a body tests this and not the motion alone.
  btRigidBody* body = nullptr;  // the object, for kinematic and dynamic actors
};

class BulletPhysicsBackend;

// Decides which pairs the broadphase keeps: the layer matrix, the body groups and the kinds.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const BulletPhysicsBackend& backend) : backend_(backend) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const BulletPhysicsBackend& backend_;
};

class BulletPhysicsBackend final : public PhysicsBackend {
 public:
  BulletPhysicsBackend()
      : dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_),
        filter_(*this) {
    // Until masks are set, every layer collides with every other.
    std::fill(std::begin(masks_), std::end(masks_), 0xFFFFFFFFu);
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // Static actors are placed explicitly; only moving ones need their boxes every step.
    world_.setForceUpdateAllAabbs(false);
    // Slot 0 is never handed out, so an id with index 0 always means no actor.
    actors_.resize(1);
  }

  // The actors are destroyed before the world, as they are declared after it. They have to leave
  // it first, or the world's own destructor would reach freed objects.
  ~BulletPhysicsBackend() override {
    for (Actor& actor : actors_)
      if (actor.alive) RemoveFromWorld(actor);
  }

  // Judges a pair by slot index. Members of the same nonzero group never touch; group 0 means no
  // group. Then the layers must allow it, and last the kinds: a trigger needs one side that is not
  // static, while a solid pair needs one dynamic side, since otherwise nothing could be pushed.
  bool MayTouch(int a, int b) const {
    if (a <= 0 || b <= 0 || a >= static_cast<int>(actors_.size()) ||
        b >= static_cast<int>(actors_.size()))
      return false;
    const Actor& x = actors_[static_cast<std::size_t>(a)];
    const Actor& y = actors_[static_cast<std::size_t>(b)];
    if (x.group != 0 && x.group == y.group) return false;
    // For layers 3 and 5 this tests bit 5 of masks_[3]. Only the row of the first actor is read
    // and Bullet picks the order of the pair, so the answer is independent of that order only when
    // the masks are symmetric.
    if (!((masks_[x.layer & 31] >> (y.layer & 31)) & 1u)) return false;
    if (x.trigger || y.trigger)
      return x.motion != ActorMotion::Static || y.motion != ActorMotion::Static;
    return x.motion == ActorMotion::Dynamic || y.motion == ActorMotion::Dynamic;
  }

  // Bullet's own setGravity passes over sleeping bodies, so the loop sets every dynamic body
  // itself and wakes it; a body resting under the old gravity would otherwise stay where it is.
  void SetGravity(const Vector3& gravity) override {
    gravity_ = ToBullet(gravity);
    world_.setGravity(gravity_);
    for (Actor& actor : actors_)
      if (actor.alive && actor.motion == ActorMotion::Dynamic && actor.body) {
        actor.body->setGravity(actor.useGravity ? gravity_ : btVector3(0, 0, 0));
        actor.body->activate(true);
      }
  }

  void SetLayerCollisionMasks(const std::uint32_t (&masks)[32]) override {
    // Equal masks leave the world alone, which spares the cost of placing every actor again and
    // keeps the cached contacts.
    if (std::memcmp(masks, masks_, sizeof(masks_)) == 0) return;
    std::memcpy(masks_, masks, sizeof(masks_));
    // Every pair is judged again: placing the actors anew finds exactly the allowed ones.
    for (Actor& actor : actors_)
      if (actor.alive) RemoveFromWorld(actor);
    for (Actor& actor : actors_)
      if (actor.alive) AddToWorld(actor);
  }

  // Takes the most recently freed slot or appends a new one. The generation was already raised
  // when the slot was freed: after {3, 1} is destroyed, the next actor in slot 3 gets {3, 2}.
  PhysicsActorId CreateActor(const PhysicsActorDesc& desc) override {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(actors_.size());
      actors_.emplace_back();
    }
    Actor& actor = actors_[index];
    actor.alive = true;
    Build(index, desc);
    return {index, actor.generation};
  }

  void DestroyActor(PhysicsActorId id) override {
    Actor* actor = Find(id);
    if (!actor) return;
    // The world holds plain pointers to the object, so it has to let go before Release frees it.
    RemoveFromWorld(*actor);
    Release(*actor);
    actor->alive = false;
    ++actor->generation;
    free_.push_back(id.index);
  }

  // Builds new Bullet objects in the same slot without touching the generation, so ids held by
  // callers stay valid. The velocities are saved before Release destroys the body and are restored
  // only if the actor was dynamic and still has a dynamic motion.
  void RebuildActor(PhysicsActorId id, const PhysicsActorDesc& desc) override {
    Actor* actor = Find(id);
    if (!actor) return;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    const bool wasDynamic = actor->motion == ActorMotion::Dynamic && actor->body;
    if (wasDynamic) {
      linear = actor->body->getLinearVelocity();
      angular = actor->body->getAngularVelocity();
    }
    RemoveFromWorld(*actor);
    Release(*actor);
    Build(id.index, desc);
    if (wasDynamic && actor->motion == ActorMotion::Dynamic) {
      actor->body->setLinearVelocity(linear);
      actor->body->setAngularVelocity(angular);
    }
  }

  void SetLayer(PhysicsActorId id, int layer) override {
    Actor* actor = Find(id);
    if (!actor || actor->layer == layer) return;
    // Set before the actor is added again, because the filter reads the layer while the new pairs
    // are being found.
    actor->layer = layer;
    // Placed anew, the actor finds exactly the pairs its new layer allows.
    RemoveFromWorld(*actor);
    AddToWorld(*actor);
  }

  // Writes a batch of poses and skips ids that are no longer valid. Static actors, triggers,
  // dynamic bodies and teleported kinematic bodies are moved at once; other kinematic bodies only
  // get a target for the next step.
  void SetPoses(const std::vector<PhysicsPose>& poses) override {
    for (const PhysicsPose& p : poses) {
      Actor* actor = Find(p.actor);
      if (!actor) continue;
      btCollisionObject& object = *actor->object;
      // Written in place: a pose built aside and copied over costs several stalled loads.
      btTransform& pose = object.getWorldTransform();
      pose.setOrigin(ToBullet(p.position));
      pose.setRotation(ToBullet(p.rotation));
      // The step itself moves a kinematic body there and finds its velocity on the way.
      if (actor->body && actor->motion == ActorMotion::Kinematic && !p.teleport) continue;
      // Bullet derives a kinematic body's velocity from the difference between this transform and
      // the world transform. Setting both equal makes a teleport a jump without speed, so it does
      // not fling what it lands next to.
      object.setInterpolationWorldTransform(pose);
      if (actor->body && actor->motion == ActorMotion::Dynamic) actor->body->activate(true);
      // The step refreshes the boxes of active objects only, so a moved static actor would keep
      // its old box and be missed by pairs and rays.
      world_.updateSingleAabb(&object);
    }
  }

  // Leaves both outputs as they were when the id is not valid.
  void GetPose(PhysicsActorId id, Vector3& position, Quaternion& rotation) const override {
    const Actor* actor = Find(id);
    if (!actor) return;
    const btTransform& pose = actor->object->getWorldTransform();
    position = FromBullet(pose.getOrigin());
    rotation = FromBullet(pose.getRotation());
  }

  // The inertia depends on both mass and shapes, so it is computed anew, and updateInertiaTensor
  // then carries it into world space. Gravity is set again because Bullet stores it as a force,
  // which scales with the mass.
  void SetMass(PhysicsActorId id, float mass) override {
    btRigidBody* body = Dynamic(id);
    if (!body) return;
    const Actor& actor = *Find(id);
    body->setMassProps(mass, Inertia(actor, mass));
    body->updateInertiaTensor();
    body->setGravity(actor.useGravity ? gravity_ : btVector3(0, 0, 0));
    body->activate(true);
  }

  void SetUseGravity(PhysicsActorId id, bool useGravity) override {
    btRigidBody* body = Dynamic(id);
    if (!body) return;
    Find(id)->useGravity = useGravity;
    const int flags = body->getFlags();
    // The flag keeps Bullet from giving the body the world's gravity when that changes or when the
    // body is added again; the call below sets the gravity in force now.
    body->setFlags(useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                              : flags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(useGravity ? gravity_ : btVector3(0, 0, 0));
    body->activate(true);
  }

  void SetDamping(PhysicsActorId id, float linear, float angular) override {
    if (btRigidBody* body = Body(id)) body->setDamping(linear, angular);
  }

  // The factors scale motion per world axis: a linear factor of (1, 0, 1) keeps forces and
  // impulses from moving the body up or down.
  void SetFactors(PhysicsActorId id, const Vector3& linear, const Vector3& angular) override {
    if (btRigidBody* body = Body(id)) {
      body->setLinearFactor(ToBullet(linear));
      body->setAngularFactor(ToBullet(angular));
    }
  }

  Vector3 LinearVelocity(PhysicsActorId id) const override {
    const Actor* actor = Find(id);
    return actor && actor->body ? FromBullet(actor->body->getLinearVelocity()) : Vector3(0);
  }

  void SetLinearVelocity(PhysicsActorId id, const Vector3& velocity) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->setLinearVelocity(ToBullet(velocity));
      // Stopping a body does not wake it, so writing zero to a sleeping one leaves it asleep.
      if (velocity != Vector3(0)) body->activate(true);
    }
  }

  Vector3 AngularVelocity(PhysicsActorId id) const override {
    const Actor* actor = Find(id);
    return actor && actor->body ? FromBullet(actor->body->getAngularVelocity()) : Vector3(0);
  }

  void SetAngularVelocity(PhysicsActorId id, const Vector3& velocity) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->setAngularVelocity(ToBullet(velocity));
      if (velocity != Vector3(0)) body->activate(true);
    }
  }

  // The force acts through the next step, after which Bullet clears it; a lasting push has to be
  // added before every step. An impulse, in contrast, changes the velocity at once.
  void AddForce(PhysicsActorId id, const Vector3& force) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->applyCentralForce(ToBullet(force));
      body->activate(true);
    }
  }

  void AddImpulse(PhysicsActorId id, const Vector3& impulse) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->applyCentralImpulse(ToBullet(impulse));
      body->activate(true);
    }
  }

  void AddForceAtPoint(PhysicsActorId id, const Vector3& force, const Vector3& point) override {
    if (btRigidBody* body = Dynamic(id)) {
      // Bullet wants the lever arm from the centre of mass, so the world-space point is made
      // relative to it.
      body->applyForce(ToBullet(force), ToBullet(point) - body->getCenterOfMassPosition());
      body->activate(true);
    }
  }

  void AddImpulseAtPoint(PhysicsActorId id, const Vector3& impulse, const Vector3& point) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->applyImpulse(ToBullet(impulse), ToBullet(point) - body->getCenterOfMassPosition());
      body->activate(true);
    }
  }

  void AddTorque(PhysicsActorId id, const Vector3& torque) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->applyTorque(ToBullet(torque));
      body->activate(true);
    }
  }

  void AddTorqueImpulse(PhysicsActorId id, const Vector3& impulse) override {
    if (btRigidBody* body = Dynamic(id)) {
      body->applyTorqueImpulse(ToBullet(impulse));
      body->activate(true);
    }
  }

  bool IsSleeping(PhysicsActorId id) const override {
    const Actor* actor = Find(id);
    return actor && actor->body && actor->motion == ActorMotion::Dynamic &&
           actor->body->getActivationState() == ISLAND_SLEEPING;
  }

  void WakeUp(PhysicsActorId id) override {
    if (btRigidBody* body = Dynamic(id)) body->activate(true);
  }

  // With zero as the substep limit Bullet takes exactly one step of the given length, without
  // splitting it or carrying a remainder over. A zero or negative time does nothing.
  void Step(float seconds) override {
    if (seconds > 0) world_.stepSimulation(seconds, 0, seconds);
  }

  // Appends to `out` one contact per pair of shapes within each manifold, with up to four points.
  // Bullet's manifolds belong to pairs of objects, so the points of a compound actor are sorted by
  // child shape here.
  void CollectContacts(std::vector<PhysicsContact>& out) const override {
    auto& dispatcher = const_cast<btCollisionDispatcher&>(dispatcher_);
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const int points = manifold->getNumContacts();
      if (points == 0) continue;
      const int a = manifold->getBody0()->getUserIndex();
      const int b = manifold->getBody1()->getUserIndex();
      const Actor& actorA = actors_[static_cast<std::size_t>(a)];
      const Actor& actorB = actors_[static_cast<std::size_t>(b)];
      // The search below starts here, so points merge only with contacts of the same manifold and
      // not with those of other actors.
      const std::size_t first = out.size();
      for (int j = 0; j < points; ++j) {
        const btManifoldPoint& point = manifold->getContactPoint(j);
        // For a compound the index names the child, with -1 raised to 0. An actor that is not a
        // compound has just shape 0, whatever index Bullet reports.
        const int shapeA = actorA.compound ? std::max(point.m_index0, 0) : 0;
        const int shapeB = actorB.compound ? std::max(point.m_index1, 0) : 0;
        PhysicsContact* contact = nullptr;
        for (std::size_t k = first; k < out.size(); ++k)
          if (out[k].shapeA == shapeA && out[k].shapeB == shapeB) contact = &out[k];
        if (!contact) {
          contact = &out.emplace_back();
          contact->actorA = {static_cast<std::uint32_t>(a), actorA.generation};
          contact->actorB = {static_cast<std::uint32_t>(b), actorB.generation};
          contact->shapeA = shapeA;
          contact->shapeB = shapeB;
        }
        int n = contact->pointCount;
        if (n == 4) {
          // Keep the four closest points.
          n = static_cast<int>(std::max_element(contact->separations, contact->separations + 4) -
                               contact->separations);
          if (contact->separations[n] <= point.getDistance()) continue;
        } else {
          ++contact->pointCount;
        }
        // Halfway between the two surfaces, so neither actor is favoured when they overlap or
        // stand slightly apart.
        contact->points[n] =
            FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        // The normal points from actor B towards actor A.
        contact->normals[n] = FromBullet(point.m_normalWorldOnB);
        contact->separations[n] = point.getDistance();
      }
    }
  }

  void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, bool all,
               const RayFilter& accept, std::vector<PhysicsRayHit>& out) const override;

  PhysicsActorId IdOf(int index) const {
    return {static_cast<std::uint32_t>(index), actors_[static_cast<std::size_t>(index)].generation};
  }
  bool IsCompound(int index) const { return actors_[static_cast<std::size_t>(index)].compound; }

 private:
  // The one check of ids: slot 0, an index beyond the table, a dead slot or an older generation
  // all give null. The pointer must not be kept across CreateActor, which may move the table.
  Actor* Find(PhysicsActorId id) {
    if (id.index == 0 || id.index >= actors_.size()) return nullptr;
    Actor& actor = actors_[id.index];
    return actor.alive && actor.generation == id.generation ? &actor : nullptr;
  }
  const Actor* Find(PhysicsActorId id) const {
    return const_cast<BulletPhysicsBackend*>(this)->Find(id);
  }
  btRigidBody* Body(PhysicsActorId id) {
    Actor* actor = Find(id);
    return actor ? actor->body : nullptr;
  }
  // Null for anything but a dynamic actor with a body, which turns the setters built on it into
  // no-ops for static, kinematic, trigger and stale ids.
  btRigidBody* Dynamic(PhysicsActorId id) {
    Actor* actor = Find(id);
    return actor && actor->motion == ActorMotion::Dynamic ? actor->body : nullptr;
  }

  static std::unique_ptr<btCollisionShape> MakeShape(const PhysicsShape& s) {
    switch (s.kind) {
      case PhysicsShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
        const float smallest =
            std::min(s.halfExtents.x, std::min(s.halfExtents.y, s.halfExtents.z));
        // The margin of a box lies inside its extents, so a thin box needs a smaller one: a
        // smallest half extent of 0.05 gives 0.01, and from 0.2 up the limit of 0.04 holds.
        box->setMargin(std::min(btScalar(0.04f), btScalar(smallest * 0.2f)));
        return box;
      }
      case PhysicsShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
      case PhysicsShape::Kind::Capsule: {
        // The height includes both round caps, while Bullet wants only the straight part: height 2
        // and radius 0.5 leave 1. A height below the diameter gives 0, which is a sphere.
        const float segment = std::max(0.0f, s.height - 2.0f * s.radius);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, segment);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, segment);
        return std::make_unique<btCapsuleShape>(s.radius, segment);
      }
      case PhysicsShape::Kind::ConvexHull: {
        // The hull's corners straight from the points, as the shape's own optimisation finds
        // them, without first copying every point into a shape and the shape into another.
        btConvexHullComputer corners;
        if (!s.points.empty())
          corners.compute(&s.points[0].x, static_cast<int>(sizeof(Vector3)),
                          static_cast<int>(s.points.size()), 0, 0);
        auto hull = std::make_unique<btConvexHullShape>();
        if (corners.vertices.size() >= 3) {
          for (int i = 0; i < corners.vertices.size(); ++i)
            hull->addPoint(corners.vertices[i], false);
        } else {
          for (const Vector3& p : s.points) hull->addPoint(ToBullet(p), false);  // flat pieces
        }
        hull->setMargin(kHullMargin);
        // The points were added without updating the box, so it is computed once here. The margin
        // is part of that box and has to be set before.
        hull->recalcLocalAabb();
        return hull;
      }
    }
    // A kind not handled above gets a shape that touches nothing.
    return std::make_unique<btEmptyShape>();
  }

  btVector3 Inertia(const Actor& actor, float mass) const {
    btVector3 inertia(0, 0, 0);
    if (actor.shapes.empty()) {
      // An empty shape has no volume to compute from, and Bullet treats zero inertia as a body
      // that cannot be turned.
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
    } else {
      const_cast<btCollisionShape*>(actor.object->getCollisionShape())
          ->calculateLocalInertia(mass, inertia);
    }
    return inertia;
  }

  // Fills a slot from its description and puts it into the world. The slot must be fresh or
  // released, since the shapes are appended. The order matters: shapes, then the root that points
  // to them, then the object, then the user index, and the world last.
  void Build(std::uint32_t index, const PhysicsActorDesc& desc) {
    Actor& actor = actors_[index];
    actor.motion = desc.motion;
    actor.trigger = desc.trigger;
    actor.layer = desc.layer;
    actor.group = desc.group;
    actor.useGravity = desc.useGravity;
    for (const PhysicsShape& s : desc.shapes) actor.shapes.push_back(MakeShape(s));

    btCollisionShape* root = nullptr;
    // A lone shape at the actor's origin can serve as the root directly. One that is shifted or
    // turned needs a compound even on its own, because only the compound stores a child's pose.
    const bool single = desc.shapes.size() == 1 && desc.shapes[0].position == Vector3(0) &&
                        desc.shapes[0].rotation == math::Identity();
    actor.compound = false;
    if (desc.shapes.empty()) {
      actor.root = std::make_unique<btEmptyShape>();
      root = actor.root.get();
    } else if (single) {
      root = actor.shapes[0].get();
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(desc.shapes.size()));
      // Children go in by the order of the description, so the child index Bullet reports is also
      // the caller's shape index.
      for (std::size_t i = 0; i < desc.shapes.size(); ++i)
        compound->addChildShape(ToBullet(desc.shapes[i].position, desc.shapes[i].rotation),
                                actor.shapes[i].get());
      actor.root = std::move(compound);
      root = actor.root.get();
      actor.compound = true;
    }

    const btTransform pose = ToBullet(desc.position, desc.rotation);
    if (desc.motion == ActorMotion::Static || desc.trigger) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(root);
      object->setWorldTransform(pose);
      object->setInterpolationWorldTransform(pose);
      if (desc.trigger) {
        // A trigger reports overlaps but pushes nothing. Being kept active, it has its box
        // refreshed each step and is still tested against sleeping bodies.
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
      } else {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Marked as sleeping, a static object is left out when the step refreshes the boxes.
        object->forceActivationState(ISLAND_SLEEPING);
      }
      actor.body = nullptr;
      actor.object = std::move(object);
    } else {
      const bool dynamic = desc.motion == ActorMotion::Dynamic;
      // Bullet reads a mass of 0 as immovable, so a dynamic actor gets at least a tiny mass and a
      // kinematic one gets exactly 0.
      const float mass = dynamic ? std::max(desc.mass, 1e-7f) : 0.0f;
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, root);
      info.m_startWorldTransform = pose;
      info.m_linearDamping = desc.linearDamping;
      info.m_angularDamping = desc.angularDamping;
      info.m_linearSleepingThreshold = kSleepLinearSpeed;
      info.m_angularSleepingThreshold = kSleepAngularSpeed;
      auto body = std::make_unique<btRigidBody>(info);
      actor.body = body.get();
      actor.object = std::move(body);
      if (dynamic) {
        // Done only now because Inertia reads the shape through actor.object, which has just been
        // set.
        actor.body->setMassProps(mass, Inertia(actor, mass));
        actor.body->updateInertiaTensor();
        if (!desc.useGravity)
          actor.body->setFlags(actor.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      } else {
        // Bullet marks a body of mass 0 as static, so that flag is exchanged for the kinematic
        // one. Without sleep, the body has its velocity derived in every step.
        actor.body->setCollisionFlags(
            (actor.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT);
        actor.body->forceActivationState(DISABLE_DEACTIVATION);
      }
      actor.body->setLinearFactor(ToBullet(desc.linearFactor));
      actor.body->setAngularFactor(ToBullet(desc.angularFactor));
    }
    // The pair filter looks up actors by this index as soon as the object enters the world, so it
    // has to be set first.
    actor.object->setUserIndex(static_cast<int>(index));
    AddToWorld(actor);
  }

  void AddToWorld(Actor& actor) {
    if (actor.body) {
      // Group and mask let everything through, since the filter callback decides the pairs in
      // their place; ray tests therefore reach every actor too.
      world_.addRigidBody(actor.body, btBroadphaseProxy::DefaultFilter,
                          btBroadphaseProxy::AllFilter);
      // addRigidBody gives the body the world's own gravity, which matches gravity_ only once
      // SetGravity has run, so the right value is set afterwards.
      if (actor.motion == ActorMotion::Dynamic)
        actor.body->setGravity(actor.useGravity ? gravity_ : btVector3(0, 0, 0));
    } else {
      world_.addCollisionObject(actor.object.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
    }
  }

  void RemoveFromWorld(Actor& actor) {
    if (actor.body)
      world_.removeRigidBody(actor.body);
    else if (actor.object)
      world_.removeCollisionObject(actor.object.get());
  }

  // Frees the users before what they point to: the object, then the root, then the shapes. The
  // actor must already be out of the world.
  static void Release(Actor& actor) {
    actor.object.reset();
    actor.body = nullptr;
    actor.root.reset();
    actor.shapes.clear();
  }

  // The world keeps pointers to the four members above it, so they are declared first and
  // destroyed after it; the actors, declared later, go before it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  PairFilter filter_;
  std::vector<Actor> actors_;
  std::vector<std::uint32_t> free_;
  std::uint32_t masks_[32];
  btVector3 gravity_{0, -9.81f, 0};
};

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* x = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* y = static_cast<const btCollisionObject*>(b->m_clientObject);
  return backend_.MayTouch(x->getUserIndex(), y->getUserIndex());
}

// Receives the hits of one ray from Bullet and turns them into engine hits. The value it returns
// tells Bullet how far along the ray to go on looking: unchanged, the search continues; lowered to
// a hit's fraction, only nearer hits still count.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const BulletPhysicsBackend& backend, const PhysicsBackend::RayFilter& accept,
               const Vector3& origin, const Vector3& direction, float length, bool all,
               std::vector<PhysicsRayHit>& out)
      : backend_(backend),
        accept_(accept),
        origin_(origin),
        direction_(direction),
        length_(length),
        all_(all),
        out_(out) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    const int index = object->getUserIndex();
    // For a compound, Bullet passes the child's index in the triangle field.
    const int shape = backend_.IsCompound(index) && result.m_localShapeInfo
                          ? result.m_localShapeInfo->m_triangleIndex
                          : 0;
    const PhysicsActorId id = backend_.IdOf(index);
    // A refused hit does not shorten the ray, so whatever lies behind it can still be found.
    if (!accept_(id, shape)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A fraction of 0.25 on a ray of length 10 is a distance of 2.5; this is a true length only if
    // the direction is a unit vector.
    const float distance = result.m_hitFraction * length_;
    PhysicsRayHit hit{id, shape, origin_ + direction_ * distance,
                      math::Normalized(FromBullet(normal)), distance};
    m_collisionObject = object;
    if (all_) {
      // The ray keeps its full length, so farther hits follow. They arrive in the order Bullet
      // visits the objects, not sorted by distance.
      out_.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    // Each later hit is nearer than the last, so it replaces the first entry. An entry already in
    // the list before the call would be overwritten too.
    if (out_.empty())
      out_.push_back(hit);
    else
      out_.front() = hit;
    return result.m_hitFraction;
  }

 private:
  const BulletPhysicsBackend& backend_;
  const PhysicsBackend::RayFilter& accept_;
  Vector3 origin_, direction_;
  float length_;
  bool all_;
  std::vector<PhysicsRayHit>& out_;
};

void BulletPhysicsBackend::Raycast(const Vector3& origin, const Vector3& direction,
                                   float maxDistance, bool all, const RayFilter& accept,
                                   std::vector<PhysicsRayHit>& out) const {
  RayCollector collector(*this, accept, origin, direction, maxDistance, all, out);
  world_.rayTest(ToBullet(origin), ToBullet(origin + direction * maxDistance), collector);
}

}  // namespace

std::unique_ptr<PhysicsBackend> CreateBulletPhysicsBackend() {
  return std::make_unique<BulletPhysicsBackend>();
}

}  // namespace engine

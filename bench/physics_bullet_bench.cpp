// The city of physics_bench.cpp written straight against Bullet, as a game without our engine
// would: the yardstick for what the engine's physics layer adds to a step. Same bodies, same
// moves, same step, the dynamic body's pose read back and the touching pairs walked, as the
// engine does to deliver contacts.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Rebuilds the city from raw Bullet objects and times one simulation step of it, moving the bodies
// by hand as the engine's version does. The constructor fills the world, Kinematic makes the
// buildings and stickmen, and the benchmark then works through the kept raw pointers while the
// vectors own the memory. Member order matters: the world is built from the four members above it,
// and the objects are destroyed before the shapes they point to.
struct DirectCity {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> stickmen;
  std::vector<btVector3> stickmanPositions;
  btRigidBody* monster = nullptr;

  DirectCity() {
    // Bullet then refreshes the bounds of active objects only, so the resting ground costs nothing
    // here; the kinematic bodies are kept active for this reason too.
    world.setForceUpdateAllAabbs(false);
    // Bullet boxes take half extents, so this is the 60 x 1 x 60 ground.
    auto* ground = new btBoxShape({30, 0.5f, 30});
    shapes.emplace_back(ground);
    auto groundObject = std::make_unique<btCollisionObject>();
    groundObject->setCollisionShape(ground);
    groundObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    // Static objects are not paired with each other. Bullet gives kinematic bodies the same group
    // and mask by default, which leaves only pairs with the monster.
    world.addCollisionObject(groundObject.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(groundObject));

    auto* building = new btBoxShape({1, 1.5f, 1});
    shapes.emplace_back(building);
    for (int i = 0; i < 150; ++i) {
      const float x = -27.0f + static_cast<float>(i % 15) * 3.8f;
      const float z = -27.0f + static_cast<float>(i / 15) * 5.8f;
      Kinematic(building, {x, 1.5f, z});
    }
    // Bullet's capsule height leaves out the two caps: 1.8 - 2 x 0.25 = 1.3. The monster's 0.4
    // below is 2 - 2 x 0.8.
    auto* stickman = new btCapsuleShape(0.25f, 1.3f);
    shapes.emplace_back(stickman);
    for (int i = 0; i < 300; ++i) {
      const float x = -28.9f + static_cast<float>(i % 20) * 2.9f;
      const float z = -29.5f + static_cast<float>(i / 20) * 3.9f;
      stickmen.push_back(Kinematic(stickman, {x, 0.9f, z}));
      // Runs parallel to stickmen: entry i is the position of body i, and the loop advances both
      // together.
      stickmanPositions.emplace_back(x, 0.9f, z);
    }
    auto* capsule = new btCapsuleShape(0.8f, 0.4f);
    shapes.emplace_back(capsule);
    btVector3 inertia;
    capsule->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, capsule, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {0, 1, 0});
    // Bullet scales velocity by (1 - damping) to the power of the step time, so this value gives a
    // decay of exp(-0.05 t).
    info.m_angularDamping = 1.0f - std::exp(-0.05f);
    info.m_linearSleepingThreshold = 0.05f;
    info.m_angularSleepingThreshold = 0.05f;
    auto body = std::make_unique<btRigidBody>(info);
    // A zero angular factor stops all turning, like frozen rotation.
    body->setAngularFactor(btVector3(0, 0, 0));
    monster = body.get();
    world.addRigidBody(monster);
    objects.push_back(std::move(body));
  }

  ~DirectCity() {
    // The world outlives the objects vector, so it must let go of each object before that memory
    // is freed.
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }

  btRigidBody* Kinematic(btCollisionShape* shape, const btVector3& at) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Set before the body is added: Bullet puts static bodies, which zero mass makes these, to
    // sleep on adding unless deactivation is disabled.
    body->forceActivationState(DISABLE_DEACTIVATION);
    btRigidBody* raw = body.get();
    world.addRigidBody(raw);
    objects.push_back(std::move(body));
    return raw;
  }
};

void BM_PhysicsStepCityDirectBullet(benchmark::State& state) {
  DirectCity city;
  int frame = 0;
  int touching = 0;
  btTransform monsterPose;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) * 0.016f;
    for (std::size_t i = 0; i < city.stickmen.size(); ++i) {
      const float phase = t + static_cast<float>(i);
      btVector3& p = city.stickmanPositions[i];
      p += btVector3(std::cos(phase) * 0.02f, 0, std::sin(phase) * 0.02f);
      city.stickmen[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
    }
    const btVector3 v = city.monster->getLinearVelocity();
    city.monster->setLinearVelocity({std::cos(t) * 4, v.y(), std::sin(t) * 4});
    // Setting a velocity does not wake a sleeping body.
    city.monster->activate(true);
    // With zero substeps allowed, Bullet takes exactly one step of the given length instead of
    // accumulating time.
    city.world.stepSimulation(0.016f, 0, 0.016f);
    monsterPose = city.monster->getWorldTransform();
    touching = 0;
    // A manifold can exist while the shapes are merely close, so only those with contact points
    // count. The total restarts each frame, and the counter reports the last one.
    for (int i = 0; i < city.dispatcher.getNumManifolds(); ++i)
      touching += city.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    benchmark::DoNotOptimize(monsterPose);
  }
  state.counters["touching_pairs"] = touching;
}
BENCHMARK(BM_PhysicsStepCityDirectBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

// Physics cost of a city level: the crowds' kinematic capsules, the buildings' kinematic boxes
// and the monster's dynamic body, stepped as one fixed step per frame; and ray casts into it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/test_world.h"

namespace {

using namespace engine;

// Builds a fixed city out of engine components and times two things on it: a world step with the
// crowd and the monster moving, and single rays cast down into a city at rest. Each benchmark
// constructs its own City before its timed loop, so the building is not measured. The constructor
// keeps pointers to the bodies that move, and the stepping loop drives them through those before
// it steps the world.
struct City {
  testing::TestWorld world;
  PhysicsWorld& physics;
  std::vector<Transform*> stickmen;
  Rigidbody* monster = nullptr;

  City()
      : physics(world.GetWorld().AddSubsystemAs<WorldRaycaster, PhysicsWorld>(
            CreateBulletPhysicsBackend())) {
    GameObject& ground = world.Create("ground");
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0, where everything else
    // stands.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    // 150 buildings on a grid of streets.
    for (int i = 0; i < 150; ++i) {
      GameObject& b = world.Create("building");
      b.SetTag("DestroyableObject");
      // 15 columns by 10 rows: building 0 is at (-27, -27) and building 149 at (26.2, 25.2). With
      // boxes 2 wide the gaps are 1.8 along x and 3.8 along z.
      const float x = -27.0f + static_cast<float>(i % 15) * 3.8f;
      const float z = -27.0f + static_cast<float>(i / 15) * 5.8f;
      b.GetTransform().SetPosition({x, 1.5f, z});
      b.AddComponent<BoxCollider>().SetSize({2, 3, 2});
      auto& rb = b.AddComponent<Rigidbody>();
      rb.SetIsKinematic(true);
      rb.SetUseGravity(false);
    }
    // 300 stickmen in the streets between them.
    for (int i = 0; i < 300; ++i) {
      GameObject& s = world.Create("stickman");
      s.SetTag("Stickmen");
      // 20 columns by 15 rows, from (-28.9, -29.5) to (26.2, 25.1). The centre height of 0.9 is
      // half the capsule's 1.8.
      const float x = -28.9f + static_cast<float>(i % 20) * 2.9f;
      const float z = -29.5f + static_cast<float>(i / 20) * 3.9f;
      s.GetTransform().SetPosition({x, 0.9f, z});
      auto& c = s.AddComponent<CapsuleCollider>();
      c.SetRadius(0.25f);
      c.SetHeight(1.8f);
      s.AddComponent<Rigidbody>().SetIsKinematic(true);
      stickmen.push_back(&s.GetTransform());
    }
    GameObject& m = world.Create("monster");
    m.SetTag("Player");
    m.GetTransform().SetPosition({0, 1, 0});
    auto& capsule = m.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.8f);
    capsule.SetHeight(2);
    monster = &m.AddComponent<Rigidbody>();
    // Keeps the capsule upright; contacts could otherwise tip it over.
    monster->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // The first step is taken here, outside the timed loops.
    world.Step();
  }
};

void BM_PhysicsStepCity(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  City city;
  int frame = 0;
  for (auto _ : state) {
    // The crowds walk (their agents move the objects); the monster runs in a circle.
    const float t = static_cast<float>(frame++) * 0.016f;
    for (std::size_t i = 0; i < city.stickmen.size(); ++i) {
      // The index shifts the phase, so neighbours walk in different directions. Steps of 0.02
      // turning by 0.016 radians a frame close into a circle of radius 1.25, so nobody strays far
      // from the start.
      const float phase = t + static_cast<float>(i);
      city.stickmen[i]->Translate({std::cos(phase) * 0.02f, 0, std::sin(phase) * 0.02f},
                                  Space::World);
    }
    // Only the horizontal velocity is imposed; the vertical part is passed back unchanged so that
    // gravity and the ground still decide it.
    city.monster->SetVelocity({std::cos(t) * 4, city.monster->Velocity().y, std::sin(t) * 4});
    city.world.Step();
  }
  state.counters["touching_pairs"] = static_cast<double>(city.physics.TouchingPairCount());
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycastIntoCity(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  City city;
  int i = 0;
  for (auto _ : state) {
    // Walks a 58 x 58 grid of whole units from -29 to 28, one ray a pass: pass 59 is at (-28,
    // -28), and the rays repeat after 3,364.
    const float x = -29.0f + static_cast<float>(i % 58);
    const float z = -29.0f + static_cast<float>((i / 58) % 58);
    ++i;
    RaycastHit hit;
    benchmark::DoNotOptimize(city.physics.Raycast({Vector3(x, 20, z), Vector3(0, -1, 0)},
                                                  PhysicsWorld::kMaxRayDistance,
                                                  PhysicsWorld::DefaultRaycastLayers(), hit));
  }
}
BENCHMARK(BM_PhysicsRaycastIntoCity)->Unit(benchmark::kMicrosecond);

}  // namespace

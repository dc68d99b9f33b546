/*
 * Checks what queries and agents see of the walkable mesh: which point a sample finds, how
 * obstacles cut the mesh and give the ground back, and which scene objects the bake takes in. Each
 * test lays out its geometry, bakes, steps the world where obstacles have to take effect, and then
 * asks NavMesh for points or paths. The search distances are picked against known edges, so a hit
 * or a miss shows where the mesh is open.
 */
#include <cmath>

#include "navigation_fixture.h"

namespace engine::testing {
namespace {

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointOfTheAreaWithinTheDistance) {
  // Walkable ground from x = -5 to 5 (its edge eroded by the agent radius to 4.5) and "Jump"
  // ground from 5 to 15.
  Ground(10, 10);
  // The two grounds meet at x = 5 with no eroded edge between them, so a walkable-only search from
  // x = 8 lands on 5, three units away, and not on 4.5.
  GameObject& jump = Ground(10, 10, {10, 0, 0});
  jump.AddComponent<NavMeshModifier>().SetArea(NavMesh::GetAreaFromName("Jump"));
  Bake();
  ASSERT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
  const int jumpMask = 1 << NavMesh::kJump;

  struct Case {
    const char* name;
    Vector3 from;
    // Measured in 3D, height included: from x = -7 to the edge at -4.5 is 2.5, so 3 finds it and 2
    // does not.
    float within;
    int mask;
    bool found;
    float x;  // expected point (x; y and z stay 0)
  };
  const Case cases[] = {
      {"on the ground", {0, 0, 0}, 1, walkable, true, 0},
      {"beside the ground, in reach", {-7, 0, 0}, 3, walkable, true, -4.5f},
      {"beside the ground, out of reach", {-7, 0, 0}, 2, walkable, false, 0},
      {"high above, out of reach", {0, 5, 0}, 2, walkable, false, 0},
      {"high above, in reach", {0, 5, 0}, 6, walkable, true, 0},
      {"over the jump ground, walkable only", {8, 0, 0}, 4, walkable, true, 5},
      {"over the jump ground, jump only", {8, 0, 0}, 4, jumpMask, true, 8},
      {"over the jump ground, any area", {8, 0, 0}, 4, NavMesh::AllAreas, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.within, c.mask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
      // A miss sets position.x to positive infinity, so there is no point to compare and the
      // remaining checks are skipped.
      EXPECT_TRUE(std::isinf(hit.position.x) && hit.position.x > 0);
      continue;
    }
    EXPECT_NEAR(hit.position.x, c.x, 0.25f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.25f);
    EXPECT_NEAR(hit.distance, math::Distance(hit.position, c.from), 1e-4f);
    EXPECT_LE(hit.distance, c.within);
    EXPECT_NE(hit.mask & (c.mask == NavMesh::AllAreas ? ~0 : c.mask), 0);
  }
}

TEST_F(NavigationTest, RemovingAnObstacleOpensAShorterPath) {
  Ground();
  GameObject& building = world.Create("building");
  building.GetTransform().SetPosition({0, 1, 0});
  building.AddComponent<BoxCollider>().SetSize({1, 2, 14});
  building.AddComponent<NavMeshObstacle>().SetSize({1, 2, 14});
  Bake();
  world.Step();
  const Vector3 from(-5, 0, 0), to(5, 0, 0);
  const float around = PathLength(from, to);
  // Each leg round an end of the building is at least sqrt(25 + 49), about 8.6, so the detour is
  // over 17 even before the agent radius; the straight line is 10.
  EXPECT_GT(around, 14.0f);

  NavMeshAgent& agent = Agent("stickman", from);
  agent.SetDestination(to);
  world.Step(5);
  EXPECT_GT(agent.RemainingDistance(), 14.0f);

  Destroy(building);  // knocked down
  world.Step(3);
  // The test asks for no second bake, so the straight path shows that the obstacle had only cut
  // the mesh and its collider left no lasting hole.
  EXPECT_NEAR(PathLength(from, to), 10.0f, 0.3f);
  EXPECT_LT(agent.RemainingDistance(), 10.5f) << "the agent takes the new way";
  world.StepSeconds(3.5f);
  EXPECT_LT(math::Distance(Flat(Where(agent)), to), 0.25f);
}

TEST_F(NavigationTest, ObstaclesCutTheMeshWhereTheyStandAndMove) {
  Ground();
  Bake();
  GameObject& crate = world.Create("crate");
  crate.GetTransform().SetPosition({0, 0.5f, 0});
  // Turning by 45 degrees about y points the long side towards (1, 0, -1). Both sample points lie
  // about 1.7 from the centre: one within the half length of 2, the other well past the half width
  // of 0.5.
  crate.GetTransform().SetEulerAngles({0, 45, 0});
  crate.AddComponent<NavMeshObstacle>().SetSize({4, 1, 1});
  world.Step();
  NavMeshHit hit;
  // Along its turned long side the crate blocks; across it the ground is open 1.5 away.
  EXPECT_FALSE(NavMesh::SamplePosition({1.2f, 0, -1.2f}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({1.2f, 0, 1.2f}, hit, 0.3f, NavMesh::AllAreas));

  // One step must both reopen the old place and cut the new one.
  crate.GetTransform().SetPosition({6, 0.5f, 0});
  world.Step();
  EXPECT_TRUE(NavMesh::SamplePosition({1.2f, 0, -1.2f}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({6, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
}

TEST_F(NavigationTest, TheBakeReadsTheScenesStandingGeometryOnly) {
  Ground();
  Block("building", {-5, 1, 0}, {4, 2, 4});
  GameObject& park = Block("park", {5, 1, 0}, {4, 2, 4});
  park.AddComponent<NavMeshModifier>().SetIgnoreFromBuild(true);
  GameObject& car = Block("car", {0, 1, 5}, {2, 2, 2});
  car.AddComponent<Rigidbody>();
  Block("zone", {0, 1, -5}, {2, 2, 2}).GetComponent<Collider>()->SetIsTrigger(true);
  GameObject& stickman = Block("stickman", {0, 1, 0}, {2, 2, 2});
  stickman.AddComponent<NavMeshAgent>();
  Bake();

  NavMeshHit hit;
  // Inside the building nothing is walkable: the nearest ground lies beyond its walls (and the
  // roof is walkable but 2 above).
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.5f, NavMesh::AllAreas));
  ASSERT_TRUE(NavMesh::SamplePosition({-5, 2.2f, 0}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 2.0f, 0.02f);
  // These are the centres of the park, car, zone and stickman blocks. Had one been baked in, the
  // nearest ground would be at least 1 away, beyond the 0.2 allowed.
  for (Vector3 open : {Vector3(5, 0, 0), Vector3(0, 0, 5), Vector3(0, 0, -5), Vector3(0, 0, 0)}) {
    EXPECT_TRUE(NavMesh::SamplePosition(open, hit, 0.2f, NavMesh::AllAreas))
        << open.x << "," << open.z;
  }
}

}  // namespace
}  // namespace engine::testing

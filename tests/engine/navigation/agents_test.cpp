/*
 * Checks agents that walk on a baked navigation mesh, alone, against each other and in groups. The
 * usual order is to lay ground and obstacles, bake, create agents, set destinations and then step
 * the world, since agents move only while it steps. Results are read from positions and from the
 * remaining distance, with tolerances because the movement is simulated. Some tests leave that
 * order on purpose: an agent made before the mesh, one moved by hand, and destinations that change
 * every frame.
 */
#include <algorithm>
#include <cmath>

#include "navigation_fixture.h"

namespace engine::testing {
namespace {

TEST_F(NavigationTest, AgentWalksAroundAWallToItsDestination) {
  Ground();
  // The wall runs 14 units along z, from -7 to 7, across the straight way between start and goal.
  // Each half of the way round is about 8.6 units, the root of 5² + 7², so the path is about 17
  // long where the straight line is 10.
  Block("wall", {0, 1, 0}, {1, 2, 14});
  Bake();
  NavMeshAgent& agent = Agent("stickman", {-5, 0, 0});
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));

  float farthestAside = 0;
  float firstRemaining = -1;
  for (int frame = 0; frame < 600; ++frame) {
    world.Step();
    farthestAside = std::max(farthestAside, std::fabs(Where(agent).z));
    if (frame == 1) firstRemaining = agent.RemainingDistance();
    if (frame == 100) {
      const Vector3 forward = agent.GetTransform().Forward();
      // A product above 0.9 allows about 26 degrees between the facing and the walking direction.
      EXPECT_GT(glm::dot(Flat(forward), math::Normalized(Flat(agent.Velocity()))), 0.9f)
          << "faces where it walks";
    }
  }
  EXPECT_GT(firstRemaining, 14.0f) << "the way round the wall, not through it";
  EXPECT_GT(farthestAside, 7.0f);
  EXPECT_LT(math::Distance(Flat(Where(agent)), Vector3(5, 0, 0)), 0.25f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_LT(agent.RemainingDistance(), 0.25f);
  EXPECT_NEAR(Where(agent).y, 0.0f, 0.02f) << "stands on the ground";
}

TEST_F(NavigationTest, CrowdAgentsPassEachOtherWithoutOverlapping) {
  Ground();
  Bake();
  // Near the crowd's focus agents avoid each other as they do without one.
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "near the focus" : "no focus");
    if (focused) {
      navigation.SetCrowdFocus({0, 0, 0});
      navigation.SetCrowdFocusRadius(6);
    }
    NavMeshAgent& a = Agent("a", {-4, 0, 0});
    // The small sideways offset keeps the two from meeting exactly head on, where neither side
    // would be the natural one to pass on.
    NavMeshAgent& b = Agent("b", {4, 0, 0.05f});
    a.SetDestination({4, 0, 0});
    b.SetDestination({-4, 0, 0});
    float closest = 100;
    for (int frame = 0; frame < 400; ++frame) {
      world.Step();
      closest = std::min(closest, math::Distance(Flat(Where(a)), Flat(Where(b))));
    }
    // Centres one unit apart would just touch, so 0.8 allows a slight overlap in the simulation.
    EXPECT_GT(closest, 0.8f) << "radii of 0.5 each";
    EXPECT_LT(a.RemainingDistance(), 0.3f);
    EXPECT_LT(b.RemainingDistance(), 0.3f);
    // Both agents must be gone before the next pass creates new ones at the same places.
    DestroyImmediate(a.GetGameObject());
    DestroyImmediate(b.GetGameObject());
  }
}

TEST_F(NavigationTest, DirectAgentsOnlyBumpWhileAvoidingAgentsStillLookAhead) {
  Ground();
  Bake();
  // Two agents head on: how far each has stepped aside while they are still apart, whether
  // they ever overlap, and whether both get through.
  struct Case {
    // How each agent steers, and whether it is expected to move aside before the two meet.
    NavSteering a, b;
    bool aSteps, bSteps;
  };
  const Case cases[] = {
      {NavSteering::Avoiding, NavSteering::Avoiding, true, true},
      {NavSteering::Direct, NavSteering::Avoiding, false, true},
      {NavSteering::Avoiding, NavSteering::Direct, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "steering " << static_cast<int>(c.a) << " against " << static_cast<int>(c.b));
    NavMeshAgent& a = Agent("a", {-4, 0, 0});
    NavMeshAgent& b = Agent("b", {4, 0, 0.05f});
    a.SetSteering(c.a);
    b.SetSteering(c.b);
    a.SetDestination({4, 0, 0});
    b.SetDestination({-4, 0, 0.05f});
    float aAside = 0, bAside = 0, closest = 100;
    for (int frame = 0; frame < 400; ++frame) {
      world.Step();
      const float apart = math::Distance(Flat(Where(a)), Flat(Where(b)));
      closest = std::min(closest, apart);
      // Sideways movement counts only before the meeting. Closer than 2.5 units a direct agent may
      // be pushed aside by the bump, and once they have passed they are far apart again, which the
      // comparison of x rules out.
      if (apart > 2.5f && Where(a).x < Where(b).x) {
        aAside = std::max(aAside, std::fabs(Where(a).z));
        // The second agent's own line runs at z = 0.05, so its offset is measured from there.
        bAside = std::max(bAside, std::fabs(Where(b).z - 0.05f));
      }
    }
    EXPECT_EQ(aAside > 0.05f, c.aSteps) << aAside;
    EXPECT_EQ(bAside > 0.05f, c.bSteps) << bAside;
    EXPECT_GT(closest, 0.8f) << "radii of 0.5 each";
    EXPECT_LT(a.RemainingDistance(), 0.3f);
    EXPECT_LT(b.RemainingDistance(), 0.3f);
    DestroyImmediate(a.GetGameObject());
    DestroyImmediate(b.GetGameObject());
  }
}

TEST_F(NavigationTest, StopResumeSpeedStoppingDistanceAndWarp) {
  Ground(30, 10);
  Bake();
  NavMeshAgent& agent = Agent("unit", {-10, 0, 0});
  agent.SetSpeed(2);
  // At this acceleration full speed is reached in 0.02 seconds, so one second at speed 2 leads
  // from x = -10 to about -8.
  agent.SetAcceleration(100);
  agent.SetDestination({10, 0, 0});
  world.StepSeconds(1);
  EXPECT_NEAR(Where(agent).x, -8.0f, 0.2f) << "two units a second";

  agent.SetIsStopped(true);
  // The agent gets half a second to come to rest before its place is taken as the reference.
  world.StepSeconds(0.5f);
  const Vector3 held = Where(agent);
  const float remaining = agent.RemainingDistance();
  world.StepSeconds(1);
  EXPECT_LT(math::Distance(Where(agent), held), 0.01f);
  // Stopping only pauses: the path and its remaining length stay, so the agent can walk on without
  // a new destination.
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.RemainingDistance(), remaining, 0.01f);

  agent.SetIsStopped(false);
  world.StepSeconds(1);
  EXPECT_GT(Where(agent).x, held.x + 1.5f);

  ASSERT_TRUE(agent.Warp({5, 0, 2}));
  EXPECT_NEAR(Where(agent).x, 5.0f, 0.01f);
  agent.SetStoppingDistance(2);
  // Warp kept the destination at x = 10. From (5, 0, 2) the way is about 5.4 units, and the agent
  // stops 2 short of the end. That takes under two seconds, and on the slanting line it leaves x
  // near 8.1.
  world.StepSeconds(4);
  EXPECT_NEAR(agent.RemainingDistance(), 2.0f, 0.3f);
  EXPECT_NEAR(Where(agent).x, 8.0f, 0.4f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.05f);

  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavigationTest, MovingTheObjectByHandTeleportsTheAgent) {
  Ground();
  Bake();
  NavMeshAgent& agent = Agent("stickman", {-5, 0, 0});
  agent.SetDestination({5, 0, -5});
  world.StepSeconds(0.5f);
  // From here the goal is only 2 units away, while from the old place it was still far. The agent
  // must go on from the new position towards the destination it already had, not return to its
  // former path.
  agent.GetTransform().SetPosition({3, 0, -5});
  world.StepSeconds(1.5f);
  EXPECT_LT(math::Distance(Flat(Where(agent)), Vector3(5, 0, -5)), 0.25f);
}

TEST_F(NavigationTest, AgentsFollowTheirObjectsAndTheMesh) {
  NavMeshAgent& early = Agent("early", {2, 0, 2});  // before any mesh
  EXPECT_FALSE(early.IsOnNavMesh());
  EXPECT_FALSE(early.SetDestination({0, 0, 0}));

  Ground();
  NavMeshSurface& surface = Bake();
  // Baking places agents that were waiting for a mesh, without a step in between.
  EXPECT_TRUE(early.IsOnNavMesh());

  NavMeshAgent& lost = Agent("lost", {50, 0, 50});
  EXPECT_FALSE(lost.IsOnNavMesh());
  world.Step(3);
  // One error is for the agent made before the mesh, the other for the one far outside it. Three
  // more frames add none.
  EXPECT_EQ(world.Log().Errors().size(), 2u) << "each off-mesh agent is reported once";

  early.SetDestination({-5, 0, -5});
  // Deactivating takes the agent off the mesh at once and drops its destination, so it stays where
  // it was parked once active again.
  early.GetGameObject().SetActive(false);
  EXPECT_FALSE(early.IsOnNavMesh());
  const Vector3 parked = Where(early);
  world.StepSeconds(0.5f);
  early.GetGameObject().SetActive(true);
  EXPECT_TRUE(early.IsOnNavMesh());
  EXPECT_FALSE(early.HasPath()) << "a re-enabled agent starts without a destination";
  world.StepSeconds(0.5f);
  EXPECT_LT(math::Distance(Where(early), parked), 0.01f);
  // The count includes the agent that is not on the mesh.
  EXPECT_EQ(navigation.AgentCount(), 2u);

  // Destroy takes effect during the next step. The mesh goes with the surface that holds it, and
  // agents standing on it lose their place.
  Destroy(surface.GetGameObject());
  world.Step();
  EXPECT_FALSE(navigation.HasNavMesh());
  EXPECT_FALSE(early.IsOnNavMesh());
  // This removes just the component. The agent outside the mesh remains, which leaves a count of
  // one.
  Destroy(early);
  world.Step();
  EXPECT_EQ(navigation.AgentCount(), 1u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(NavigationTest, DestinationsRefreshedEveryFrameStillReachFarGoals) {
  // Groups hand their stickmen a fresh destination every frame. Paths too long to be found in
  // one go must still be found: a new destination may not start the search over each time.
  Maze();
  Bake();
  // Guards the test itself: on a mesh with few polygons each path could be found in one go, and
  // the case would not be tested.
  ASSERT_GT(navigation.PolygonCount(), 300);
  constexpr int kCount = 10;
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < kCount; ++i)
    crowd.push_back(&Agent("stickman", {-14, 0, -6.75f + 1.5f * static_cast<float>(i)}));
  // Each runs to its own place beside the leader's, as a group's stickmen do.
  auto goal = [](int i, float wobble) {
    // The goals use the same spacing as the starts, from z = -6.75 to 6.75, and shift together by
    // the wobble.
    return Vector3(13.5f, 0, -6.75f + 1.5f * static_cast<float>(i) + wobble);
  };
  for (int frame = 0; frame < 60 * 30; ++frame) {
    // The goals swing by 0.2 units about every 126 frames, so each frame's destination differs
    // slightly from the last.
    const float wobble = 0.2f * std::sin(static_cast<float>(frame) * 0.05f);
    for (int i = 0; i < kCount; ++i)
      crowd[static_cast<std::size_t>(i)]->SetDestination(goal(i, wobble));
    world.Step();
  }
  // Each comparison adds 0 or 1. The goals are taken without the wobble, which the tolerance of
  // one unit easily covers.
  int arrived = 0;
  for (int i = 0; i < kCount; ++i)
    arrived += math::Distance(Flat(Where(*crowd[static_cast<std::size_t>(i)])), goal(i, 0)) < 1.0f;
  EXPECT_EQ(arrived, kCount);
}

// A group's stickman is sent every frame to its place beside an anchor that walks on: the agent
// keeps up with it, and where the anchor comes to rest it ends exactly in its place.
TEST_F(NavigationTest, DestinationCreepingEveryFrameIsFollowedAndReachedWhereItRests) {
  Ground();
  Bake();
  NavMeshAgent& agent = Agent("stickman", {-6, 0, 0});
  // Twice the target's pace, so the agent can close the starting gap of one unit and then has to
  // slow down to stay in place.
  agent.SetSpeed(2);
  Vector3 target(-5, 0, 0);
  float farthestBehind = 0;
  for (int frame = 0; frame < 300; ++frame) {
    target.x += 0.033f;  // 1 m/s at 30 frames a second
    agent.SetDestination(target);
    world.Step(1, 1.0f / 30);
    // The first two seconds are left out, while the agent is still catching up.
    if (frame > 60)
      farthestBehind = std::max(farthestBehind, math::Distance(Flat(Where(agent)), target));
  }
  EXPECT_LT(farthestBehind, 0.6f) << "keeps up with a creeping destination";
  // The target now rests near x = 4.9, but the same destination is still sent every frame. These
  // repeated calls must not keep the agent from settling.
  for (int frame = 0; frame < 60; ++frame) {
    agent.SetDestination(target);
    world.Step(1, 1.0f / 30);
  }
  EXPECT_LT(math::Distance(Flat(Where(agent)), target), 0.05f)
      << "ends where its destination rests";
}

}  // namespace
}  // namespace engine::testing

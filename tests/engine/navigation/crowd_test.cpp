// The crowd at the size of a city: room for the level's agents, long paths for many at once, and
// the level of detail that spends less on agents far from the focus and out of view.

#include <string>

#include "navigation_fixture.h"

namespace engine::testing {
namespace {

class CrowdTest : public NavigationTest {
 protected:
  // A surface baked with room for `maxAgents` in its settings.
  void BakeWithRoomFor(int maxAgents) {
    GameObject& o = world.Create("navigation");
    o.SetActive(false);
    o.AddComponent<NavMeshSurface>().Settings().maxAgents = maxAgents;
    o.SetActive(true);
    ASSERT_TRUE(navigation.HasNavMesh());
  }
  // In how many of the next `frames` frames the agent's object moved.
  int FramesMoved(const NavMeshAgent& agent, int frames) {
    int moved = 0;
    for (int i = 0; i < frames; ++i) {
      const Vector3 before = Where(agent);
      world.Step();
      moved += Where(agent) != before;
    }
    return moved;
  }
  int ErrorsSaying(const std::string& text) {
    int count = 0;
    for (const std::string& e : world.Log().Errors()) count += e.find(text) != std::string::npos;
    return count;
  }
};

TEST_F(CrowdTest, TheCrowdMakesRoomForEveryAgentAndReportsAFullCrowdOnce) {
  Ground();
  std::vector<NavMeshAgent*> early;
  for (int i = 0; i < 3; ++i)
    early.push_back(&Agent("early", {-6.0f + 2.0f * static_cast<float>(i), 0, 0}));
  BakeWithRoomFor(2);
  for (NavMeshAgent* a : early) EXPECT_TRUE(a->IsOnNavMesh()) << "the level's agents all fit";
  EXPECT_EQ(ErrorsSaying("The crowd is full"), 0);

  // Walking agents keep their way when the crowd grows under them.
  early[0]->SetDestination({6, 0, -6});
  world.Step(10);
  std::vector<NavMeshAgent*> late;
  for (int i = 0; i < 7; ++i)
    late.push_back(&Agent("late", {-6.0f + 1.5f * static_cast<float>(i), 0, 4}));
  for (NavMeshAgent* a : late) EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_EQ(navigation.PlacedAgentCount(), 10u);
  world.Step(10);
  EXPECT_EQ(ErrorsSaying("The crowd is full"), 1) << "once, not for every agent every frame";
  world.StepSeconds(6);
  EXPECT_LT(math::Distance(Flat(Where(*early[0])), Vector3(6, 0, -6)), 0.25f);
}

TEST_F(CrowdTest, LongPathsAreFoundForManyAgentsAtOnce) {
  // The crowd's own queue finds a long path or two a frame; two hundred agents sent across the
  // maze at once must all have theirs within a second.
  Maze();
  Bake();
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 200; ++i) {
    NavMeshAgent& a = Agent("stickman", {-14.0f + 0.4f * static_cast<float>(i % 5), 0,
                                         -7.0f + 0.7f * static_cast<float>(i / 10 % 20)});
    a.SetRadius(0.15f);
    a.SetDestination({13.5f, 0, -6.75f + 0.07f * static_cast<float>(i)});
    crowd.push_back(&a);
  }
  world.StepSeconds(1);
  int pending = 0;
  for (NavMeshAgent* a : crowd) pending += a->PathPending();
  EXPECT_EQ(pending, 0);
  for (NavMeshAgent* a : crowd) EXPECT_GT(a->RemainingDistance(), 25.0f) << "round the walls";
}

TEST_F(CrowdTest, AgentsFarFromTheFocusAndOutOfViewMoveInTurnsAndStillArrive) {
  Maze();
  Bake();
  navigation.SetCrowdFocus({-100, 0, -100});
  navigation.SetCrowdFarInterval(4);
  constexpr int kCount = 12;
  std::vector<NavMeshAgent*> crowd;
  // Between the pillars, and beside the walls' ends.
  auto goal = [](int i) { return Vector3(12.5f, 0, -6.75f + 1.2f * static_cast<float>(i)); };
  for (int i = 0; i < kCount; ++i) {
    crowd.push_back(&Agent("stickman", {-14, 0, -6.75f + 1.2f * static_cast<float>(i)}));
    crowd.back()->SetDestination(goal(i));
  }
  world.Step(30);
  NavMeshAgent& watched = *crowd[0];
  EXPECT_EQ(FramesMoved(watched, 8), 2) << "far away: every fourth frame";

  // Near the focus, or in view, an agent moves every frame.
  navigation.SetCrowdFocus(Where(watched));
  world.Step();
  EXPECT_EQ(FramesMoved(watched, 8), 8);
  navigation.ClearCrowdFocus();
  const Vector3 at = Where(watched);
  const Matrix4 view = glm::lookAt(at + Vector3(0, 20, 0), at, Vector3(0, 0, 1));
  navigation.SetCrowdView(glm::ortho(-3.0f, 3.0f, -3.0f, 3.0f, 1.0f, 50.0f) * view);
  world.Step();
  EXPECT_EQ(FramesMoved(watched, 8), 8);
  EXPECT_EQ(FramesMoved(*crowd[kCount - 1], 8), 2) << "out of view";

  navigation.SetCrowdFocus({-100, 0, -100});
  navigation.ClearCrowdView();
  world.StepSeconds(40);
  for (int i = 0; i < kCount; ++i)
    EXPECT_LT(math::Distance(Flat(Where(*crowd[static_cast<std::size_t>(i)])), goal(i)), 0.25f)
        << i;
}

}  // namespace
}  // namespace engine::testing

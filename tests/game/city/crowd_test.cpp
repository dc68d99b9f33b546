// Crowds of stickmen on a street: spawning and registration, fleeing the monster over the mesh,
// coming to rest at their places in the crowd, and the level's pause.

#include <gtest/gtest.h>

#include <cmath>

#include "crowd_fixture.h"

namespace {

class CrowdTest : public CrowdFixture {};

TEST_F(CrowdTest, SpawnsItsStickmenInItsAreaAndRegistersEachOnTheProgressBar) {
  Group& group = Crowd({2, 0, -3}, 12, {4, 2});
  ASSERT_EQ(group.CountOfStickmens(), 12);
  EXPECT_EQ(LiveStickmen().size(), 12u);
  for (const Group::SpawnedStickmenInfo& info : group.Info()) {
    EXPECT_LE(std::abs(info.offset.x), 2.0f);
    EXPECT_LE(std::abs(info.offset.z), 1.0f);
    EXPECT_EQ(info.offset.y, 0);
    const Vector3 p = info.stickmen->GetTransform().Position();
    EXPECT_LT(glm::length(p - (Vector3(2, 0, -3) + info.offset)), 0.1f);
    EXPECT_TRUE(info.stickmen->GetGameObject().CompareTag("Stickmen"));
    EXPECT_TRUE(info.stickmen->Agent()->IsOnNavMesh());
  }
  EXPECT_LT(glm::length(group.Center() - Vector3(2, 0, -3)), 1.0f);

  // Each is one percent element and one "stickmens" element: a twelfth each.
  int changes = 0;
  auto token = group.OnChangedCount.Subscribe([&] { ++changes; });
  Stickmen& first = *group.Info().front().stickmen;
  first.OnDeath.Raise(first);
  EXPECT_EQ(group.CountOfStickmens(), 11);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bar->Percent(), 8);
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::STICKMENS), 8);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), 1);
  group.OnChangedCount.Unsubscribe(token);
}

TEST_F(CrowdTest, TheLastDeathTakesTheGroupAway) {
  Group& group = Crowd({0, 0, 0}, 2);
  engine::Handle<engine::GameObject> anchor = group.GetGameObject();
  for (Stickmen* s : Members(group)) s->OnDeath.Raise(*s);
  world.Step(1, kFrame);
  EXPECT_FALSE(anchor);
  EXPECT_EQ(bar->Percent(), 100);
}

// One flee step from an anchor with the monster at a given place: where the anchor's agent is sent
// and when the next planning comes.
TEST_F(CrowdTest, AFleeStepRunsAwayOverTheMeshInsideTheAreaOrBackTowardTheMiddle) {
  struct Case {
    const char* what;
    Vector3 anchor, monster;
    Vector3 expected;  // where the agent is sent
    float timer;       // the planning clock after the step
  };
  const Case cases[] = {
      {"straight away, on a diagonal", {0, 0, 0}, {-2, 0, -2}, {1.414f, 0, 1.414f}, 0},
      {"cornered at the area's edge", {5, 0, 2}, {3, 0, 2.5f}, {0, 0, 0}, -0.5f},
      {"along the x axis", {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Group& group = Crowd(c.anchor, 1, {0.2f, 0.2f}, {10, 10});
    MonsterAt(c.monster);
    group.RunFrom();
    const Vector3 sent = group.GetComponent<engine::NavMeshAgent>()->Destination();
    EXPECT_LT(glm::length(engine::Vector2(sent.x - c.expected.x, sent.z - c.expected.z)), 0.1f)
        << sent.x << ", " << sent.z;
    EXPECT_LE(std::abs(sent.x), 5.0f);
    EXPECT_LE(std::abs(sent.z), 5.0f);
    EXPECT_TRUE(OnMesh(sent));
    EXPECT_FLOAT_EQ(group.Timer(), c.timer);
    engine::DestroyImmediate(group.GetGameObject());
    for (Stickmen* s : LiveStickmen()) engine::DestroyImmediate(s->GetGameObject());
    MonsterAt(kAway);
  }
}

// The monster walks up to a crowd: it runs away over the mesh, inside its area, each stickman
// keeping its place in the crowd; when the monster is left behind they come to rest there.
TEST_F(CrowdTest, ACrowdFleesTheNearMonsterAndComesToRestAtItsPlacesWhenLeftBehind) {
  Group& group = Crowd({0, 0, 0}, 10, {3, 2}, {24, 24});
  MonsterAt({-3, 0, -1});
  Run(2.0f);
  EXPECT_TRUE(group.IsMoving());
  const Vector3 anchor = group.GetTransform().Position();
  EXPECT_GT(anchor.x, 1.0f) << "it ran away from the monster";
  EXPECT_LE(std::abs(anchor.x), 12.0f);
  EXPECT_LE(std::abs(anchor.z), 12.0f);
  EXPECT_TRUE(OnMesh(anchor));
  for (Stickmen* s : Members(group)) EXPECT_TRUE(s->Animator()->GetBool(Stickmen::IS_RUN));

  MonsterAt(kAway);
  Run(3.0f);
  EXPECT_FALSE(group.IsMoving());
  const Vector3 rest = group.GetTransform().Position();
  for (const Group::SpawnedStickmenInfo& info : group.Info()) {
    const Vector3 p = info.stickmen->GetTransform().Position();
    EXPECT_LT(
        glm::length(engine::Vector2(p.x - rest.x - info.offset.x, p.z - rest.z - info.offset.z)),
        Stickmen::REST_DISTANCE + 0.3f);
    EXPECT_FALSE(info.stickmen->Animator()->GetBool(Stickmen::IS_RUN));
  }
}

TEST_F(CrowdTest, ThePauseHoldsAFleeingCrowdStillUntilItEnds) {
  Group& group = Crowd({0, 0, 0}, 6);
  MonsterAt({-3, 0, -1});
  Run(0.5f);
  ASSERT_TRUE(group.IsMoving());
  Game::LevelManager::SetIsPaused(true);
  Run(0.5f);  // the stickmen brake
  std::vector<Vector3> held;
  for (Stickmen* s : Members(group)) held.push_back(s->GetTransform().Position());
  const float timer = group.Timer();
  Run(2.0f);
  std::size_t i = 0;
  for (Stickmen* s : Members(group)) {
    EXPECT_EQ(s->Animator()->Speed(), 0);
    // Running on they would be 3 away; standing they only make room for each other.
    EXPECT_LT(glm::length(s->GetTransform().Position() - held[i++]), 0.3f);
  }
  EXPECT_EQ(group.Timer(), timer) << "no flee step is planned";

  Game::LevelManager::SetIsPaused(false);
  Run(1.0f);
  for (Stickmen* s : Members(group)) EXPECT_EQ(s->Animator()->Speed(), 1);
}

}  // namespace

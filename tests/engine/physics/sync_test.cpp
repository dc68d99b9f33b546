// The physics world reads only the objects whose transforms changed: whatever way a change comes
// (a parent further up, a new parent, a scale, a layer), it must still reach the simulation.

#include "physics_fixture.h"

namespace engine::testing {
namespace {

bool HitsDown(const PhysicsWorld& physics, float x, const GameObject& expected) {
  RaycastHit hit;
  return physics.Raycast({Vector3(x, 10, 0), Vector3(0, -1, 0)}, PhysicsWorld::kMaxRayDistance,
                         PhysicsWorld::DefaultRaycastLayers(), hit, TriggerHits::Collide) &&
         hit.object == &expected;
}

TEST_F(PhysicsTest, CollidersFollowTransformsThatMoveOrScaleAboveThem) {
  // rig (moved or scaled) > arm (maybe a kinematic body) > hand (the collider), the hand two
  // units right of the rig.
  enum class Change { Move, Scale };
  struct Case {
    const char* name;
    bool bodyOnArm;
    bool trigger;
    Change change;
    float handBefore, handAfter;  // x of the hand's middle
  };
  const Case cases[] = {
      {"static collider, rig moves", false, false, Change::Move, 2, 5},
      {"body's child collider, rig moves", true, false, Change::Move, 2, 5},
      {"body's child trigger, rig moves", true, true, Change::Move, 2, 5},
      {"static collider, rig grows", false, false, Change::Scale, 2, 4},
      {"body's child collider, rig grows", true, false, Change::Scale, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& rig = world.Create("rig");
    GameObject& arm = world.Create("arm", &rig.GetTransform());
    GameObject& hand = world.Create("hand", &arm.GetTransform());
    hand.GetTransform().SetLocalPosition({2, 0, 0});
    hand.AddComponent<BoxCollider>().SetIsTrigger(c.trigger);
    if (c.bodyOnArm) Kinematic(arm);
    world.Step();
    EXPECT_TRUE(HitsDown(physics, c.handBefore, hand));

    // A change every frame, the pose read in between (as a renderer would) or not.
    for (int i = 1; i <= 30; ++i) {
      if (c.change == Change::Move)
        rig.GetTransform().Translate({0.1f, 0, 0}, Space::World);
      else
        rig.GetTransform().SetLocalScale(Vector3(1.0f + static_cast<float>(i) / 30.0f));
      if (i % 2 == 0) (void)hand.GetTransform().Position();
      world.Step();
    }
    EXPECT_TRUE(HitsDown(physics, c.handAfter + 0.4f, hand));
    EXPECT_FALSE(HitsDown(physics, c.handBefore - 0.4f, hand)) << "nothing left behind";
    DestroyImmediate(rig);
  }
}

TEST_F(PhysicsTest, ReparentingAndRelayeringReachTheSimulation) {
  Layers::Reset();
  const int ghostLayer = Layers::Define("ghost");
  physics.IgnoreLayerCollision(Layers::kDefault, ghostLayer);
  GameObject& floor = Floor();
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  ball.AddComponent<Rigidbody>();
  world.StepSeconds(0.5f);
  EXPECT_NEAR(Y(ball), 0.5f, 0.05f);
  // The floor moves to a layer the ball's ignores: the ball falls through it.
  floor.SetLayer(ghostLayer);
  world.StepSeconds(1);
  EXPECT_LT(Y(ball), -1.0f);
  Layers::Reset();

  // Put under a body, a static crate becomes part of it; taken out again, it is static.
  GameObject& carrier = Ball("carrier", {10, 5, 0});
  auto& body = carrier.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  GameObject& crate = Box("crate", {12, 5, 0}, {1, 1, 1});
  world.Step();
  const Collider& crateCollider = *crate.GetComponent<Collider>();
  ASSERT_EQ(crateCollider.AttachedRigidbody(), nullptr);
  crate.GetTransform().SetParent(&carrier.GetTransform());
  world.Step();
  EXPECT_EQ(crateCollider.AttachedRigidbody(), &body);
  EXPECT_GT(body.WorldCenterOfMass().x, 11.0f) << "the crate, larger than the ball, weighs in";
  crate.GetTransform().SetParent(nullptr);
  world.Step();
  EXPECT_EQ(crateCollider.AttachedRigidbody(), nullptr);
  EXPECT_NEAR(body.WorldCenterOfMass().x, 10.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing

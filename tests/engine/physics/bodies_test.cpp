#include <cmath>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, DynamicBodyFallsOntoKinematicFloorAndRests) {
  GameObject& floor = Floor();
  Kinematic(floor);
  GameObject& ball = Ball("ball", {0, 3, 0});
  auto& body = ball.AddComponent<Rigidbody>();

  world.StepSeconds(0.5f);
  EXPECT_LT(Y(ball), 2.0f) << "falls under gravity";
  world.StepSeconds(3.0f);
  EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(floor.GetTransform().Position().y, -0.5f, 1e-5f) << "the kinematic floor stays put";
}

TEST_F(PhysicsTest, MassChangeKeepsTheBodyConsistent) {
  // A body in free fall whose mass jumps by 10 000 and back keeps falling at g: its velocity is
  // neither reset nor scaled, and gravity still matches the new mass.
  GameObject& ball = Ball("ball", {0, 100, 0});
  auto& body = ball.AddComponent<Rigidbody>();
  world.Step(30);
  const float before = body.Velocity().y;
  body.SetMass(body.Mass() * 10000.0f);
  EXPECT_FLOAT_EQ(body.Velocity().y, before);
  world.Step(30);
  body.SetMass(body.Mass() / 10000.0f);
  world.Step(30);
  const float seconds = 90 * 0.016f;
  EXPECT_NEAR(body.Velocity().y, -9.81f * seconds, 0.05f);
  EXPECT_NEAR(body.Mass(), 1.0f, 1e-4f);

  // Heavy, it carries a light body along instead of being stopped by it.
  GameObject& heavy = Ball("heavy", {0, 0, 0});
  auto& heavyBody = heavy.AddComponent<Rigidbody>();
  GameObject& light = Ball("light", {1.2f, 0, 0});
  auto& lightBody = light.AddComponent<Rigidbody>();
  for (Rigidbody* b : {&heavyBody, &lightBody}) b->SetUseGravity(false);
  heavyBody.SetMass(10000.0f);
  heavyBody.SetVelocity({3, 0, 0});
  world.Step(20);
  EXPECT_GT(heavyBody.Velocity().x, 2.99f);
  EXPECT_GT(lightBody.Velocity().x, 2.99f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
  Floor();
  GameObject& pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  auto& pusherBody = Kinematic(pusher);
  GameObject& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  auto& crateBody = crate.AddComponent<Rigidbody>();
  world.StepSeconds(3);
  ASSERT_TRUE(crateBody.IsSleeping()) << "the push must wake it";
  for (int i = 0; i < 60; ++i) {
    pusher.GetTransform().Translate({0.05f, 0, 0}, Space::World);
    world.Step();
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(pusherBody.Velocity().x, 0.05f / 0.016f, 0.05f)
      << "kinematic velocity from its moves";
  EXPECT_GT(crate.GetTransform().Position().x, 1.8f);
}

// A kinematic body standing still takes no part in the steps: what rests on it falls asleep, and
// moving it again wakes and carries it.
TEST_F(PhysicsTest, StillKinematicBodyLetsWhatRestsOnItSleepUntilItMovesAgain) {
  GameObject& floor = Floor();
  auto& floorBody = Kinematic(floor);
  GameObject& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  auto& crateBody = crate.AddComponent<Rigidbody>();
  world.StepSeconds(3);
  EXPECT_TRUE(crateBody.IsSleeping());
  for (int i = 0; i < 30; ++i) {
    floor.GetTransform().Translate({0, 0.02f, 0}, Space::World);
    world.Step();
  }
  EXPECT_FALSE(crateBody.IsSleeping());
  EXPECT_GT(Y(crate), 1.0f) << "lifted with the floor";
  world.Step(3);
  EXPECT_EQ(floorBody.Velocity(), Vector3(0)) << "standing still again";
}

TEST_F(PhysicsTest, ConstraintsFreezeAxesAgainstGravityForcesAndVelocity) {
  GameObject& ball = Ball("ball", {0, 5, 0});
  auto& body = ball.AddComponent<Rigidbody>();
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  body.SetVelocity({1, 4, 0});
  body.AddTorque({0, 0, 50}, ForceMode::Impulse);
  world.Step(30);
  EXPECT_FLOAT_EQ(Y(ball), 5.0f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 30 * 0.016f, 1e-3f);
  EXPECT_EQ(body.AngularVelocity(), Vector3(0));

  body.SetConstraints(RigidbodyConstraints::FreezeAll);
  body.AddForce({100, 100, 100}, ForceMode::VelocityChange);
  const Vector3 held = ball.GetTransform().Position();
  world.Step(10);
  EXPECT_EQ(ball.GetTransform().Position(), held);

  // Held long enough, the body falls asleep; letting its axes go wakes it, and it falls (a felled
  // tower's storeys are held so until they fall).
  world.Step(300);
  ASSERT_TRUE(body.IsSleeping());
  body.SetConstraints(RigidbodyConstraints::None);
  world.Step(30);
  EXPECT_LT(Y(ball), 5.0f - 1.0f) << "released, it falls";
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on a body of mass 2
  };
  const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.016f},
                        {ForceMode::Acceleration, 10.0f * 0.016f},
                        {ForceMode::Impulse, 10.0f / 2.0f},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    GameObject& ball = Ball("ball", {0, 0, 0});
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.AddForce({10, 0, 0}, c.mode);
    world.Step();
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    DestroyImmediate(ball);
  }
}

TEST_F(PhysicsTest, ExplosionPushesBodiesInsideItsRadiusAwayFromTheCentre) {
  std::vector<Rigidbody*> bodies;
  for (float x : {0.5f, 1.5f, 3.0f}) {
    auto& body = Ball("shard", {x, 0, 0}, 0.1f).AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    bodies.push_back(&body);
  }
  for (Rigidbody* body : bodies) body->AddExplosionForce(500, Vector3(0), 2, 0, ForceMode::Impulse);
  world.Step();
  const float near = bodies[0]->Velocity().x, mid = bodies[1]->Velocity().x;
  EXPECT_NEAR(near, 500.0f * 0.75f, 1.0f);
  EXPECT_NEAR(mid, 500.0f * 0.25f, 1.0f);
  EXPECT_NEAR(bodies[0]->Velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(bodies[2]->Velocity(), Vector3(0)) << "outside the radius";
}

TEST_F(PhysicsTest, ShapesFollowTheScaleOfTheirObjectWithoutLosingContact) {
  // The monster grows by scale, a little every step; its collider grows with it and what it
  // touches is touched once, not again at every step of the growth.
  Floor();
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  ball.AddComponent<Rigidbody>();
  auto& log = ball.AddComponent<ContactLog>();
  world.StepSeconds(1);
  EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
  for (int i = 1; i <= 60; ++i) {
    ball.GetTransform().SetLocalScale(Vector3(1.0f + static_cast<float>(i) / 60.0f));
    world.Step();
  }
  world.StepSeconds(1);
  EXPECT_NEAR(Y(ball), 1.0f, 0.02f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enter:floor"}));
}

TEST_F(PhysicsTest, ConvexMeshColliderRestsOnItsHull) {
  Floor();
  // A shattered piece: a unit cube away from its object's origin, its lowest face 0.5 above it.
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < 8; ++i)
    mesh->positions.emplace_back((i & 1) ? 1.5f : 0.5f, (i & 2) ? 1.5f : 0.5f,
                                 (i & 4) ? 1.5f : 0.5f);
  GameObject& piece = world.Create("piece");
  piece.GetTransform().SetPosition({0, 1, 0});
  piece.AddComponent<MeshCollider>().SetSharedMesh(mesh);
  auto& body = piece.AddComponent<Rigidbody>();
  body.SetMass(100);
  world.StepSeconds(3);
  EXPECT_NEAR(Y(piece), -0.5f, 0.03f);
  EXPECT_NEAR(body.WorldCenterOfMass().y, 0.5f, 0.03f);
  EXPECT_LT(math::Angle(piece.GetTransform().Rotation(), math::Identity()), 1.0f) << "no tipping";

  // An empty piece has nothing to collide with and simply falls.
  GameObject& empty = world.Create("empty");
  empty.GetTransform().SetPosition({3, 1, 0});
  empty.AddComponent<MeshCollider>().SetSharedMesh(std::make_shared<Mesh>());
  empty.AddComponent<Rigidbody>();
  world.StepSeconds(1);
  EXPECT_LT(Y(empty), -1.0f);
}

TEST_F(PhysicsTest, InstantiatedCopiesSimulateOnTheirOwn) {
  Floor();
  GameObject& original = Ball("debris", {0, 3, 0});
  original.AddComponent<Rigidbody>().SetMass(5);
  GameObject& copy = Instantiate(original, Vector3(4, 3, 0), math::Identity());
  ASSERT_NE(copy.GetComponent<Rigidbody>(), original.GetComponent<Rigidbody>());
  EXPECT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 5.0f);
  original.GetComponent<Rigidbody>()->SetUseGravity(false);
  world.StepSeconds(2);
  EXPECT_NEAR(Y(copy), 0.5f, 0.02f);
  EXPECT_NEAR(Y(original), 3.0f, 1e-4f);
  EXPECT_EQ(physics.BodyCount(), 2u);
}

TEST_F(PhysicsTest, TeleportingADynamicBodyMovesItAndKeepsItsVelocity) {
  GameObject& ball = Ball("ball", {0, 0, 0});
  auto& body = ball.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  world.Step();
  ball.GetTransform().SetPosition({10, 0, 0});
  world.Step();
  EXPECT_NEAR(ball.GetTransform().Position().x, 10.016f, 1e-4f);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing

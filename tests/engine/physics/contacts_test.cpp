/*
 * Runs bodies into each other step by step and checks which contact calls each side hears, how
 * often, and with what details. Contacts come out of stepping the world, so the tests set a
 * velocity or position, step, then read what ContactLog noted; the layer test reads heights
 * instead. Layer definitions are shared between tests, so the layer test resets them before and
 * after itself. The last test builds a fresh world per case, because each case destroys or alters
 * its objects in the middle of a callback.
 */
#include "engine/core/layers.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, DynamicBodyPushingAKinematicBoxRaisesCollisionEnterOnceOnBothObjects) {
  Floor();
  // The near face is at x = 1.5 and the monster's front starts at 0.5, a gap of 1. At 2 units a
  // second and 0.016 s a step that closes in about 32 of the 90 steps, so the rest are spent in
  // contact, where a repeated enter would show up in the count.
  GameObject& building = Box("building", {2, 1, 0}, {1, 2, 1});
  Kinematic(building);
  building.SetTag("DestroyableObject");
  auto& buildingLog = building.AddComponent<ContactLog>();

  GameObject& monster = Ball("monster", {0, 0.5f, 0});
  monster.SetTag("Player");
  auto& body = monster.AddComponent<Rigidbody>();
  auto& monsterLog = monster.AddComponent<ContactLog>();
  for (int i = 0; i < 90; ++i) {  // keeps pushing for a second and a half
    // Set anew every step because the contact takes the speed away. The y part is passed through
    // so that gravity and the floor still decide the height.
    body.SetVelocity({2, body.Velocity().y, 0});
    world.Step();
  }

  EXPECT_EQ(buildingLog.Count("enter:monster"), 1);
  EXPECT_EQ(monsterLog.Count("enter:building"), 1);
  EXPECT_EQ(buildingLog.Count("exit:monster"), 0);
  ASSERT_EQ(buildingLog.collisions.size(), 1u);
  const Collision& hit = buildingLog.collisions[0];
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(hit.bodyObject->Tag(), "Player");
  // The record is told from the listener's side: thisCollider is the building's own, while
  // rigidbody and bodyObject describe the monster.
  EXPECT_EQ(hit.thisCollider, building.GetComponent<Collider>());
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.x, 0.9f) << "points from the monster towards the building";
  EXPECT_NEAR(building.GetTransform().Position().x, 2.0f, 1e-5f);

  // Backing off ends the contact once.
  for (int i = 0; i < 30; ++i) {
    // Thirty steps at 0.032 each move the monster almost one unit away, well clear of the face.
    body.SetVelocity({-2, body.Velocity().y, 0});
    world.Step();
  }
  EXPECT_EQ(buildingLog.Count("exit:monster"), 1);
  EXPECT_EQ(monsterLog.Count("exit:building"), 1);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheBodyAndReportTheirOwnTag) {
  // The monster's body collider and its attack collider (a child) both touch a building: the
  // building hears two enters, each naming the collider that touched and the monster's body.
  GameObject& building = Box("building", {1.6f, 0, 0}, {1, 2, 1});
  Kinematic(building);
  auto& log = building.AddComponent<ContactLog>();

  GameObject& monster = Ball("monster", {0, 0, 0});
  monster.SetTag("Player");
  auto& body = monster.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetConstraints(RigidbodyConstraints::FreezeRotation);  // the monster turns by script
  GameObject& attack = world.Create("attack", &monster.GetTransform());
  attack.SetTag("PlayerAttackCollider");
  // The box's front is at 0.3 + 0.2 = 0.5, the same x as the front of the ball. The building's
  // face is at 1.1, so both cross the gap of 0.6 together, in about 38 of the 40 steps.
  attack.GetTransform().SetLocalPosition({0.3f, 0.6f, 0});  // flush with the body's front
  attack.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});

  for (int i = 0; i < 40; ++i) {
    body.SetVelocity({1, 0, 0});
    world.Step();
  }
  ASSERT_EQ(log.collisions.size(), 2u);
  std::vector<std::string> tags;
  for (const Collision& c : log.collisions) {
    EXPECT_EQ(c.rigidbody, &body);
    EXPECT_EQ(c.bodyObject, &monster);
    // The tag comes from the touching collider's own object, so game code can tell an attack from
    // a body bump although both records name the same rigidbody.
    tags.push_back(c.collider->Tag());
  }
  // Both touches fall at about the same moment, so the order of the two enters is not relied on.
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<std::string>{"Player", "PlayerAttackCollider"}));
  EXPECT_EQ(attack.GetComponent<Collider>()->AttachedRigidbody(), &body);
}

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothSides) {
  GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& walker = Ball("walker", {-3, 0, 0}, 0.3f);
  Kinematic(walker);
  auto& walkerLog = walker.AddComponent<ContactLog>();
  // A static collider has no body: a static trigger never notices it.
  GameObject& lamp = Ball("lamp", {0.5f, 0, 0}, 0.3f);
  lamp.AddComponent<ContactLog>();

  // The zone spans x = -1 to 1 and the walker's radius is 0.3, so they overlap while its centre is
  // between -1.3 and 1.3. From -3 at 0.1 a step, it enters at about step 18 and leaves at about
  // step 44.
  for (int i = 0; i < 60; ++i) {
    walker.GetTransform().Translate({0.1f, 0, 0}, Space::World);
    world.Step();
    // Here the walker is at -3 + 26 * 0.1 = -0.4, inside the zone: one enter so far, not one per
    // step.
    if (i == 25) {
      EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"trigger-enter:walker"}));
      EXPECT_EQ(walkerLog.calls, (std::vector<std::string>{"trigger-enter:zone"}));
    }
  }
  EXPECT_EQ(zoneLog.calls,
            (std::vector<std::string>{"trigger-enter:walker", "trigger-exit:walker"}));
  // The exact list also shows that passing through the solid lamp raises nothing: a kinematic body
  // and a static collider make no collision calls.
  EXPECT_EQ(walkerLog.calls, (std::vector<std::string>{"trigger-enter:zone", "trigger-exit:zone"}));
  EXPECT_TRUE(lamp.GetComponent<ContactLog>()->calls.empty());
}

TEST_F(PhysicsTest, LayerCollisionMatrixDecidesWhatCollides) {
  Layers::Reset();
  const int monsterLayer = Layers::Define("monster");
  const int debrisLayer = Layers::Define("destroyed_object");
  physics.IgnoreLayerCollision(monsterLayer, debrisLayer);
  // Asked with the layers swapped, since an ignored pair must hold in both directions.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(debrisLayer, monsterLayer));

  GameObject& monster = Box("monster", {0, -0.5f, 0}, {10, 1, 10});
  monster.SetLayer(monsterLayer);
  struct Case {
    const char* name;
    int layer;
    bool fallsThrough;
  };
  const Case cases[] = {{"rubble", Layers::kDefault, false}, {"debris", debrisLayer, true}};
  std::vector<GameObject*> pieces;
  for (const Case& c : cases) {
    // Set two units to either side so that the pieces cannot touch each other on the way down.
    GameObject& piece = Ball(c.name, {c.layer == debrisLayer ? 2.0f : -2.0f, 1, 0});
    piece.SetLayer(c.layer);
    piece.AddComponent<Rigidbody>();
    pieces.push_back(&piece);
  }
  world.StepSeconds(1.5f);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(Y(*pieces[i]) < -1.0f, cases[i].fallsThrough) << cases[i].name;

  // Moving to the debris layer at run time takes effect at the next step.
  pieces[0]->SetLayerRecursively(debrisLayer);
  world.StepSeconds(1.0f);
  // The rubble was resting at 0.5; a second of free fall takes it more than four units down.
  EXPECT_LT(Y(*pieces[0]), -1.0f);
  Layers::Reset();
}

// Each case runs one change from inside an enter callback; the world must carry on safely.
TEST_F(PhysicsTest, BodiesChangedInsideContactCallbacksAreSafe) {
  struct Case {
    const char* name;
    std::function<void(GameObject& self, GameObject& other)> act;
    // An exit is expected where both objects live on, and none where either one is destroyed.
    bool floorHearsExit;
  };
  const Case cases[] = {
      {"deactivate the other object", [](GameObject&, GameObject& o) { o.SetActive(false); }, true},
      {"destroy the other object", [](GameObject&, GameObject& o) { Destroy(o); }, false},
      {"disable the other collider",
       [](GameObject&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }, true},
      {"disable the other body",
       [](GameObject&, GameObject& o) { o.GetComponent<Rigidbody>()->SetEnabled(false); }, true},
      {"destroy itself", [](GameObject& s, GameObject&) { Destroy(s); }, false},
      {"turn itself into a trigger",
       [](GameObject& s, GameObject&) { s.GetComponent<Collider>()->SetIsTrigger(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld local;
    auto& localPhysics =
        local.GetWorld().AddSubsystemAs<WorldRaycaster, PhysicsWorld>(CreateBulletPhysicsBackend());
    GameObject& floor = local.Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    Kinematic(floor);
    std::vector<std::string> floorCalls, ballCalls;  // outlive the objects
    auto& floorLog = floor.AddComponent<ContactLog>();
    // The sink keeps the calls readable after a case has destroyed the object that held the log.
    floorLog.sink = &floorCalls;
    GameObject& ball = local.Create("ball");
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<ContactLog>().sink = &ballCalls;
    // The prefix must stand at position 0, so "trigger-enter:" and "exit:" calls do not run the
    // change again. The floor is self and the ball is other in every case.
    floorLog.onCall = [&](ContactLog& self, const std::string& call, Collider& other) {
      if (call.rfind("enter:", 0) == 0) c.act(self.GetGameObject(), other.GetGameObject());
    };

    local.StepSeconds(2.0f);
    auto count = [](const std::vector<std::string>& calls, const std::string& call) {
      return std::count(calls.begin(), calls.end(), call);
    };
    EXPECT_EQ(count(floorCalls, "enter:ball"), 1);
    EXPECT_EQ(count(floorCalls, "exit:ball"), c.floorHearsExit ? 1 : 0);
    // Only an upper bound: the change may take effect before the ball has been told of the touch.
    EXPECT_LE(count(ballCalls, "enter:floor"), 1);
    // An exit must have an enter before it, whichever side was told first.
    EXPECT_LE(count(ballCalls, "exit:floor"), count(ballCalls, "enter:floor"));
    EXPECT_LE(localPhysics.TouchingPairCount(), 1u);
    // Stepping on shows that nothing left over from the change breaks later steps.
    local.StepSeconds(0.5f);
  }
}

}  // namespace
}  // namespace engine::testing

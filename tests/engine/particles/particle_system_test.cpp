/*
 * Runs particle systems through whole world frames and checks what comes out: counts, ages,
 * positions, collision messages and drawn quads. Make gives a system that does nothing by itself,
 * each test switches on just the settings it needs, and the world's steps let the
 * ParticleSimulation subsystem advance it. Particles come either from Play, which follows the
 * emission settings as time passes, or from Emit, which adds them at once. The collision tests add
 * a ground object and a ray caster that answers for it.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_simulation.h"
#include "engine/testing/test_world.h"
#include "plane_raycaster.h"

using engine::EmitterShape;
using engine::GameObject;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::SimulationSpace;
using engine::Vector2;
using engine::Vector3;
using engine::testing::TestWorld;

namespace {

// A coarse step keeps the sums short: a rate of 100 a second gives 10 particles a frame.
constexpr float kFrame = 0.1f;

// The simulation has to be in the world before a system is made, and world has to be declared
// before the reference that is initialised from it.
struct ParticleTest : ::testing::Test {
  ParticleTest() : simulation(world.GetWorld().AddSubsystem<engine::ParticleSimulation>()) {}

  // A quiet system: no rate, long-lived motionless particles, not playing until told.
  ParticleSystem& Make(std::string name = "effect", engine::Transform* parent = nullptr) {
    GameObject& object = world.Create(std::move(name), parent);
    // Kept inactive while it is set up, so that playOnAwake is already off when the object is
    // activated; otherwise the system could start with its default settings.
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.Main().playOnAwake = false;
    // Longer than the tests run unless they shorten it, so the particle count equals the number
    // emitted so far.
    system.Main().startLifetime = 10.0f;
    system.Main().startSpeed = 0.0f;
    system.Emission().rateOverTime = 0.0f;
    system.Shape().shape = EmitterShape::Point;
    object.SetActive(true);
    return system;
  }

  void Seconds(float seconds, float frame = kFrame) { world.StepSeconds(seconds, frame); }

  TestWorld world;
  engine::ParticleSimulation& simulation;
};

// ---- emission ----

struct BurstCase {
  const char* title;
  float duration;
  bool looping;
  // Time, count, repeats and interval: {0.0f, 5, 3, 0.1f} emits 5 particles at 0, 0.1 and 0.2
  // seconds, 15 in all.
  ParticleBurst burst;
  float seconds;
  std::size_t expected;
};

class Bursts : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, EmitTheirCountAtTheirTimes) {
  const BurstCase& c = GetParam();
  ParticleSystem& s = Make();
  s.Main().duration = c.duration;
  s.Main().looping = c.looping;
  s.Emission().bursts = {c.burst};
  s.Play();
  Seconds(c.seconds);
  EXPECT_EQ(s.ParticleCount(), c.expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bursts,
    ::testing::Values(
        BurstCase{"one burst at the start", 1.0f, false, {0.0f, 12}, 0.1f, 12},
        BurstCase{"repeated three times", 1.0f, false, {0.0f, 5, 3, 0.1f}, 0.35f, 15},
        BurstCase{"later in the cycle, not yet", 1.0f, false, {0.5f, 7}, 0.4f, 0},
        BurstCase{"later in the cycle, reached", 1.0f, false, {0.5f, 7}, 0.6f, 7},
        BurstCase{"again in every cycle of a loop", 0.5f, true, {0.0f, 4}, 1.2f, 12},
        BurstCase{"set after the duration fires at its end", 0.5f, false, {2.0f, 3}, 0.6f, 3},
        BurstCase{"repeats past the end of the cycle are dropped",
                  0.5f,
                  false,
                  {0.3f, 1, 10, 0.1f},
                  2.0f,
                  3}));

TEST_F(ParticleTest, BurstSettingsCanBeChangedBeforePlaying) {
  ParticleSystem& s = Make("coins");
  s.Emission().bursts = {{0.0f, 30, 1, 0.05f}};
  s.SetBurstCount(0, 7);
  // Four repeats 0.05 apart fall at 0, 0.05, 0.1 and 0.15, so 4 times 7 gives 28.
  s.SetBurstCycleCount(0, 4);
  s.Play();
  Seconds(0.5f);
  EXPECT_EQ(s.ParticleCount(), 28u);

  // Only burst 0 exists. A wrong index is logged with the object's name, and the call returns
  // normally.
  s.SetBurstCount(2, 1);
  EXPECT_TRUE(world.Log().ContainsError("ParticleSystem on \"coins\" has no burst 2"));
}

TEST_F(ParticleTest, RateSpreadsParticlesThroughTheFrame) {
  ParticleSystem& s = Make();
  s.Emission().rateOverTime = 100.0f;
  s.Main().startSpeed = 1.0f;
  s.Play();
  world.Step(1, kFrame);
  ASSERT_EQ(s.ParticleCount(), 10u);
  // Emitted at even times within the frame, so each has moved for its own share of it.
  std::vector<float> ages;
  // With a speed of 1 along +z, the distance travelled equals the age.
  for (const auto& p : s.Particles()) {
    EXPECT_NEAR(p.position.z, p.age, 1e-5f);
    ages.push_back(p.age);
  }
  // Sorted so that the check does not depend on the order in which particles are stored. Ten
  // births 0.01 apart give ages from 0 to 0.09.
  std::sort(ages.begin(), ages.end());
  EXPECT_NEAR(ages.front(), 0.0f, 1e-4f);
  EXPECT_NEAR(ages.back(), 0.09f, 1e-4f);

  Seconds(0.9f);
  // One second at 100 a second; rounding of the summed frame times may hold back the last
  // particle.
  EXPECT_GE(s.ParticleCount(), 99u);
  EXPECT_LE(s.ParticleCount(), 100u);
}

// ---- playing ----

TEST_F(ParticleTest, PlayRestartsTheCycleWhileParticlesInFlightCarryOn) {
  ParticleSystem& s = Make();
  s.Main().duration = 1.0f;
  s.Main().looping = false;
  s.Emission().bursts = {{0.0f, 10}};
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  Seconds(0.5f);
  EXPECT_EQ(s.ParticleCount(), 10u);
  EXPECT_NEAR(s.Time(), 0.5f, 1e-4f);

  // The time goes back to 0 at once, but the burst waits for the next frame, where its 10 join the
  // 10 already in flight.
  s.Play();
  EXPECT_EQ(s.Time(), 0.0f);
  world.Step(1, kFrame);
  EXPECT_EQ(s.ParticleCount(), 20u);

  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  // A plain Stop ends emission and keeps the particles, so the system is alive though no longer
  // playing.
  EXPECT_TRUE(s.IsAlive());
  s.Play();
  // No frame passes between Play and this Stop, so the restarted burst must never fire.
  s.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  Seconds(0.5f);
  EXPECT_EQ(s.ParticleCount(), 0u);
  EXPECT_FALSE(s.IsAlive());
}

TEST_F(ParticleTest, OneShotPlaysUntilItsLastParticleDies) {
  ParticleSystem& s = Make();
  s.Main().duration = 0.5f;
  s.Main().looping = false;
  s.Main().startLifetime = 1.0f;
  s.Emission().bursts = {{0.0f, 3}};
  s.Play();
  Seconds(0.6f);
  EXPECT_FALSE(s.IsEmitting());
  EXPECT_TRUE(s.IsPlaying()) << "its particles are still in flight";
  // Now at 1.2 seconds, past the lifetime of 1.0 for particles born at the start.
  Seconds(0.6f);
  EXPECT_EQ(s.ParticleCount(), 0u);
  EXPECT_FALSE(s.IsPlaying());

  s.Main().looping = true;
  s.Play();
  // Six cycles of 0.5 seconds: a looping system does not end by itself, even though particles die
  // along the way.
  Seconds(3.0f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(ParticleTest, StartDelayHoldsTheFirstBurst) {
  ParticleSystem& s = Make();
  s.Main().startDelay = 0.3f;
  s.Emission().bursts = {{0.0f, 2}};
  s.Play();
  // 0.2 seconds is short of the delay of 0.3, and the next 0.2 pass it.
  Seconds(0.2f);
  EXPECT_EQ(s.ParticleCount(), 0u);
  Seconds(0.2f);
  EXPECT_EQ(s.ParticleCount(), 2u);
}

TEST_F(ParticleTest, ChildSystemsPlayStopAndClearWithTheirParent) {
  ParticleSystem& parent = Make("parent");
  ParticleSystem& child = Make("child", &parent.GetTransform());
  parent.Emission().bursts = {{0.0f, 1}};
  child.Emission().bursts = {{0.0f, 2}};

  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  world.Step(1, kFrame);
  EXPECT_EQ(child.ParticleCount(), 2u);

  parent.Stop(true, engine::ParticleStopBehavior::StopEmitting);
  EXPECT_FALSE(child.IsPlaying());
  child.Play();
  EXPECT_TRUE(parent.IsPlaying()) << "a parent counts as playing while a child plays";
  // Passing false asks about this system alone and leaves its children out.
  EXPECT_FALSE(parent.IsPlaying(false));
  // This also removes the parent's own particle with its 10-second life, which would keep the
  // parent playing in the last check.
  parent.Clear();
  EXPECT_EQ(child.ParticleCount(), 0u);

  child.Stop();
  parent.Play(false);
  EXPECT_FALSE(child.IsPlaying());

  // A hidden child is left alone and does not keep the effect busy.
  parent.Stop();
  child.GetGameObject().SetActive(false);
  parent.Main().looping = false;
  parent.Main().duration = 0.2f;
  // Emission ends at 0.2 and the burst's particle dies at 0.1, so half a second leaves nothing of
  // the parent's own to wait for.
  parent.Main().startLifetime = 0.1f;
  parent.Play();
  Seconds(0.5f);
  EXPECT_FALSE(parent.IsPlaying());
}

TEST_F(ParticleTest, DeactivatingEndsTheEffectAndPlayOnAwakeStartsItAgain) {
  ParticleSystem& s = Make();
  s.Main().playOnAwake = true;
  s.Emission().bursts = {{0.0f, 5}};
  // Play on awake acts on activation, so the object, already active from Make, is switched off and
  // on again.
  s.GetGameObject().SetActive(false);
  s.GetGameObject().SetActive(true);
  world.Step(1, kFrame);
  EXPECT_EQ(s.ParticleCount(), 5u);
  s.GetGameObject().SetActive(false);
  // Cleared by the deactivation itself, with no frame in between.
  EXPECT_EQ(s.ParticleCount(), 0u);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  EXPECT_FALSE(s.IsPlaying()) << "a hidden effect cannot play";
  s.GetGameObject().SetActive(true);
  world.Step(1, kFrame);
  // Five and not ten: the Play called while hidden was dropped, not saved up for later.
  EXPECT_EQ(s.ParticleCount(), 5u);
}

TEST_F(ParticleTest, ACopyKeepsTheSettingsButNotTheParticles) {
  ParticleSystem& s = Make("template");
  s.Emission().bursts = {{0.0f, 4}};
  s.Play();
  world.Step(1, kFrame);
  ParticleSystem& copy = *engine::Instantiate(s.GetGameObject()).GetComponent<ParticleSystem>();
  EXPECT_EQ(copy.ParticleCount(), 0u);
  EXPECT_FALSE(copy.IsPlaying());
  copy.Play();
  world.Step(1, kFrame);
  EXPECT_EQ(copy.ParticleCount(), 4u);
  // The copy registers with the simulation in its own right, beside its template.
  EXPECT_EQ(simulation.SystemCount(), 2u);
}

// ---- motion ----

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  simulation.SetGravity({0, -10, 0});
  ParticleSystem& s = Make();
  s.Main().gravityModifier = 0.5f;
  // Emit works without Play, and the particle is still moved each frame.
  s.Emit(1);
  // Acceleration is -10 times 0.5, so after one second the speed is -5 and the drop 2.5. Simple
  // per-frame integration is off by about 0.025 with steps of 0.01, within the tolerance; steps of
  // 0.1 could miss by 0.25.
  Seconds(1.0f, 0.01f);
  ASSERT_EQ(s.ParticleCount(), 1u);
  EXPECT_NEAR(s.Particles()[0].position.y, -2.5f, 0.05f);
  EXPECT_NEAR(s.Particles()[0].velocity.y, -5.0f, 1e-3f);
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterAndWorldParticlesStay) {
  ParticleSystem& local = Make("local");
  // The trailing underscore keeps the fixture's world reachable below.
  ParticleSystem& world_ = Make("world");
  world_.Main().simulationSpace = SimulationSpace::World;
  local.Emit(1);
  world_.Emit(1);
  local.GetTransform().SetPosition({5, 0, 0});
  world_.GetTransform().SetPosition({5, 0, 0});
  world.Step(1, kFrame);
  // A local particle's stored position never changes here; WorldPosition applies the emitter's
  // current transform, so the move shows at once.
  EXPECT_EQ(local.WorldPosition(local.Particles()[0]), Vector3(5, 0, 0));
  EXPECT_EQ(world_.WorldPosition(world_.Particles()[0]), Vector3(0, 0, 0));
}

TEST_F(ParticleTest, AnEffectTurnedDownAboutXEmitsUpwards) {
  // Effects placed "rotated -90 degrees about x" point their +Z up.
  ParticleSystem& s = Make();
  // In world space the velocity is stored already turned by the emitter, so it can be read
  // straight after Emit, without a step.
  s.Main().simulationSpace = SimulationSpace::World;
  s.Main().startSpeed = 2.0f;
  s.GetTransform().SetEulerAngles({-90, 0, 0});
  s.Emit(1);
  const Vector3 v = s.Particles()[0].velocity;
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 2.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

struct ShapeCase {
  const char* title;
  std::function<void(engine::ParticleShapeSettings&)> set;
  // Checks one particle: where it starts (local) and its unit direction.
  std::function<bool(const Vector3& position, const Vector3& direction)> holds;
};

class Shapes : public ParticleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, EmitFromTheirVolumeInTheirDirections) {
  ParticleSystem& s = Make();
  // At speed 1 the velocity is the unit direction that the cases check.
  s.Main().startSpeed = 1.0f;
  GetParam().set(s.Shape());
  // Positions vary from particle to particle, so a case states a rule that every one of the 300
  // must meet, not an exact place.
  s.Emit(300);
  ASSERT_EQ(s.ParticleCount(), 300u);
  for (const auto& p : s.Particles())
    ASSERT_TRUE(GetParam().holds(p.position, p.velocity))
        << GetParam().title << " at " << p.position.x << "," << p.position.y << "," << p.position.z
        << " towards " << p.velocity.x << "," << p.velocity.y << "," << p.velocity.z;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
float DegreesFromForward(const Vector3& d) { return engine::math::Angle(d, {0, 0, 1}); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Shapes,
    ::testing::Values(
        ShapeCase{"point", [](auto& s) { s.shape = EmitterShape::Point; },
                  [](const Vector3& p, const Vector3& d) {
                    return p == Vector3(0) && d == Vector3(0, 0, 1);
                  }},
        ShapeCase{"sphere",
                  [](auto& s) {
                    s.shape = EmitterShape::Sphere;
                    s.radius = 2;
                  },
                  [](const Vector3& p, const Vector3& d) {
                    // Directions point straight out from the centre. Very close to it the position
                    // has no reliable direction to normalise, so that check is left out.
                    return glm::length(p) <= 2.0001f && Near(glm::length(d), 1) &&
                           (glm::length(p) < 1e-4f || Near(glm::dot(glm::normalize(p), d), 1));
                  }},
        ShapeCase{"sphere shell",
                  [](auto& s) {
                    s.shape = EmitterShape::Sphere;
                    s.radius = 2;
                    s.emitFromShell = true;
                  },
                  [](const Vector3& p, const Vector3&) { return Near(glm::length(p), 2); }},
        ShapeCase{"hemisphere", [](auto& s) { s.shape = EmitterShape::Hemisphere; },
                  [](const Vector3& p, const Vector3& d) { return p.z >= 0 && d.z >= 0; }},
        ShapeCase{"cone from a point",
                  [](auto& s) {
                    s.shape = EmitterShape::Cone;
                    s.radius = 0;
                    s.angle = 30;
                  },
                  [](const Vector3& p, const Vector3& d) {
                    return p == Vector3(0) && DegreesFromForward(d) <= 30.01f;
                  }},
        ShapeCase{"cone from a disc",
                  [](auto& s) {
                    s.shape = EmitterShape::Cone;
                    s.radius = 1;
                    s.angle = 30;
                  },
                  [](const Vector3& p, const Vector3& d) {
                    // With an angle of 30 and a radius of 1, a particle at 0.5 from the middle
                    // leans 15 degrees and one on the rim 30.
                    float r = glm::length(Vector2(p.x, p.y));
                    // The further out on the disc, the more it leans outwards.
                    return p.z == 0 && r <= 1.0001f && Near(DegreesFromForward(d), 30 * r);
                  }},
        ShapeCase{"box",
                  [](auto& s) {
                    s.shape = EmitterShape::Box;
                    // Full edge lengths, centred on the emitter, so positions reach 1, 2 and 3 to
                    // either side.
                    s.boxSize = {2, 4, 6};
                  },
                  [](const Vector3& p, const Vector3& d) {
                    return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3 &&
                           d == Vector3(0, 0, 1);
                  }}));

// ---- collision ----

struct HitRecorder : engine::Component {
  std::vector<std::string> emitters;
  void OnParticleCollision(GameObject& emitter) override { emitters.push_back(emitter.Tag()); }
};

struct CollisionTest : ParticleTest {
  CollisionTest()
      : ground(world.Create("Ground")),
        recorder(ground.AddComponent<HitRecorder>()),
        plane(ground, 0.0f) {
    // Registered under the interface type, which is how the simulation can find it without knowing
    // this test double.
    world.GetWorld().Provide<engine::WorldRaycaster>(plane);
  }

  // Twenty bullets fired straight down from one unit above the ground.
  ParticleSystem& Gun() {
    ParticleSystem& s = Make("gun");
    s.GetGameObject().SetTag("Bullet");
    s.GetTransform().SetPosition({0, 1, 0});
    // Turns the emitter's +z to point straight down.
    s.GetTransform().SetEulerAngles({90, 0, 0});
    s.Main().simulationSpace = SimulationSpace::World;
    // Ten units a second cover the one unit to the ground in 0.1 seconds, exactly one kFrame.
    s.Main().startSpeed = 10.0f;
    s.Collision().enabled = true;
    // The particles exist before a test changes the other collision settings; those are read when
    // a hit happens, so they must be set before the next step.
    s.Emit(20);
    return s;
  }

  GameObject& ground;
  HitRecorder& recorder;
  testing_support::PlaneRaycaster plane;
};

TEST_F(CollisionTest, AHitTellsTheHitObjectOnceAFrameWithTheEmitter) {
  ParticleSystem& gun = Gun();
  gun.Collision().lifetimeLoss = 1.0f;
  world.Step(3, kFrame);
  // Twenty particles hit, yet one message arrives, and none follow in later frames because no
  // particle is left.
  EXPECT_EQ(recorder.emitters, std::vector<std::string>{"Bullet"});
  EXPECT_EQ(gun.ParticleCount(), 0u) << "particles that lose their whole life on a hit end";
}

TEST_F(CollisionTest, BouncingParticlesComeBackUpWithTheirBounce) {
  ParticleSystem& gun = Gun();
  gun.Collision().bounce = 0.5f;
  world.Step(1, kFrame);
  ASSERT_EQ(gun.ParticleCount(), 20u);
  for (const auto& p : gun.Particles()) {
    EXPECT_GT(p.position.y, 0.0f);
    // They arrive at 10 downwards, and a bounce of 0.5 sends them back at half of that.
    EXPECT_NEAR(p.velocity.y, 5.0f, 1e-4f);
  }
  EXPECT_EQ(recorder.emitters.size(), 1u);
}

TEST_F(CollisionTest, NothingIsCastOrToldWhenCollisionDoesNotApply) {
  ParticleSystem& off = Gun();
  off.Collision().enabled = false;
  world.Step(2, kFrame);
  EXPECT_EQ(plane.casts, 0);

  // The first twenty have already fallen through the plane, and rays that start below it never
  // hit, so a fresh particle is needed to test the mask.
  off.Clear();
  off.Collision().enabled = true;
  // The plane is on layer 0, which this mask leaves out.
  off.Collision().collidesWith = engine::LayerMask::Of({4});
  off.Emit(1);
  world.Step(2, kFrame);

  ParticleSystem& silent = Gun();
  silent.Collision().sendCollisionMessages = false;
  silent.Collision().lifetimeLoss = 1.0f;
  world.Step(2, kFrame);
  // Losing their whole life proves that the hits took place; only the message is held back.
  EXPECT_EQ(silent.ParticleCount(), 0u);
  EXPECT_TRUE(recorder.emitters.empty());
}

TEST_F(CollisionTest, AReceiverThatDestroysItsObjectIsToldOnlyOnce) {
  struct Fragile : engine::Component {
    explicit Fragile(int* hits) : hits_(hits) {}
    void OnParticleCollision(GameObject&) override {
      ++*hits_;
      engine::Destroy(GetGameObject());
    }
    // Points to a counter in the test body, since the component goes away with its object and
    // could not be asked afterwards.
    int* hits_;
  };
  int hits = 0;
  ground.AddComponent<Fragile>(&hits);
  Gun();
  Gun();
  world.Step(1, kFrame);
  EXPECT_EQ(hits, 1) << "the second gun's hit arrives after the first destroyed the object";
}

// ---- drawing ----

TEST_F(ParticleTest, QuadsCarryColourAndSizeOverLifeWhenThereIsARenderer) {
  engine::BillboardQueue queue;
  // The queue stands in for a renderer and collects the quads, so it must be provided before the
  // first step.
  world.GetWorld().Provide(queue);
  ParticleSystem& s = Make();
  s.GetGameObject().SetLayer(3);
  s.Main().startLifetime = 1.0f;
  s.Main().startSize = 2.0f;
  s.Main().startColor = engine::Color(1, 0.5f, 0, 1);
  s.OverLifetime().color =
      engine::ColorGradient::Between(engine::Color(1, 1, 1, 1), engine::Color(1, 1, 1, 0));
  s.OverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0);
  s.Renderer().additive = true;
  s.Emit(3);
  world.Step(5, kFrame);
  ASSERT_EQ(queue.Items().size(), 3u * 5u) << "one quad per particle and frame until cleared";
  // The last quad belongs to the fifth frame, at 0.5 of a 1-second life. Alpha has faded from 1 to
  // 0.5, the size is 2 times 0.5, and green stays at the start colour's 0.5 times the gradient's
  // 1.
  const engine::Billboard& b = queue.Items().back();
  EXPECT_NEAR(b.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(b.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
  EXPECT_EQ(b.layer, 3);
  EXPECT_TRUE(b.additive);
}

}  // namespace

/*
 * Drives the particle pool through its static calls and checks which instance a play hands out,
 * where the effect ends up and what is logged on failure. A test registers inactive template
 * objects under ids, builds a pool from them, plays effects by id and steps the world so that
 * bursts run out and instances come free. The static calls find the pool by themselves, so Pool()
 * has to run before a play can succeed.
 */
#include "game/core/particles/particles_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_world.h"
#include "game/core/particles/particle.h"
#include "game/core/particles/particle_spawner.h"

namespace {

using Core::Tools::Pool::Particles::Particle;
using Core::Tools::Pool::Particles::ParticleData;
using Core::Tools::Pool::Particles::ParticleSpawner;
using Core::Tools::Pool::Particles::ParticlesPool;
using engine::Quaternion;
using engine::Vector3;

// The scalar part comes first, so this is no rotation.
constexpr Quaternion kIdentity{1, 0, 0, 0};

// Compares with a tolerance because turning by 90 degrees leaves small rounding errors in the
// floats.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ParticlesPoolTest : public ::testing::Test {
 protected:
  ParticlesPoolTest() { world.GetWorld().AddSubsystem<engine::ParticleSimulation>(); }

  // An inactive template: a one-shot burst of short-lived particles (about 0.3 s in all).
  engine::GameObject& Template(const std::string& name) {
    auto& object = world.Create(name);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.Main().duration = 0.2f;
    system.Main().looping = false;
    system.Main().startLifetime = 0.1f;
    // With the steady rate at zero the single burst is the only source of particles, and with
    // looping off the effect ends by itself. The reuse test depends on that ending to get free
    // instances.
    system.Emission().rateOverTime = 0;
    system.Emission().bursts = {engine::ParticleBurst{}};
    object.SetActive(false);
    return object;
  }

  // The object is switched off while the component is added and switched on last, so the pool
  // already holds its data when it becomes active.
  ParticlesPool& Pool(std::vector<ParticleData> data) {
    auto& object = world.Create("[ParticlesPool]");
    object.SetActive(false);
    auto& pool = object.AddComponent<ParticlesPool>(std::move(data));
    object.SetActive(true);
    return pool;
  }

  engine::testing::TestWorld world;
};

TEST_F(ParticlesPoolTest, BusyInstancesGrowThePoolAndFreeOnesAreReusedInCreationOrder) {
  auto& pool = Pool({ParticleData("blood", &Template("Blood"), 1)});
  const std::vector<Particle*> made = pool.Particles()[0].Instances();
  // The count of 1 in the data is made in advance, before anything is played.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made[0]->IsPlaying());  // ready, not playing

  // No step runs between the two plays, so the first instance is still busy at the second call and
  // the pool has to make another.
  Particle* a = ParticlesPool::PlayParticle("blood", Vector3(1, 0, 0), kIdentity, Vector3(1));
  Particle* b = ParticlesPool::PlayParticle("blood", Vector3(2, 0, 0), kIdentity, Vector3(1));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a, made[0]);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.Particles()[0].Instances(), (std::vector<Particle*>{a, b}));
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_EQ(&b->GetTransform().Parent()->GetGameObject(), &pool.GetGameObject());

  // One second is well past the 0.3 s the effect lasts, so both instances are free again.
  world.StepSeconds(1.0f);
  ASSERT_FALSE(a->IsPlaying());
  ASSERT_FALSE(b->IsPlaying());
  // The search goes in creation order: a is free and taken first, which makes it busy, so the next
  // call gets b and the pool stays at two.
  EXPECT_EQ(ParticlesPool::PlayParticle("blood", Vector3(0), kIdentity, Vector3(1)), a);
  EXPECT_EQ(ParticlesPool::PlayParticle("blood", Vector3(0), kIdentity, Vector3(1)), b);
  EXPECT_EQ(pool.Particles()[0].Instances().size(), 2u);
  EXPECT_EQ(pool.ParticlesInUse(), (std::vector<Particle*>{a, b}));
}

TEST_F(ParticlesPoolTest, FailuresAreLoggedAndGiveNothing) {
  EXPECT_EQ(ParticlesPool::PlayParticle("blood", Vector3(0), kIdentity, Vector3(1)), nullptr);
  EXPECT_TRUE(ParticlesPool::GetParticlesName().empty());
  EXPECT_EQ(world.Log().Errors(), std::vector<std::string>{"ParticlesPool not found on scene"});
  // Cleared so that the comparison at the end sees just the errors of the second half.
  world.Log().Clear();

  auto& fire = Template("Fire");
  // A count of 0 leaves no ready instance, so a play has to copy the template at that moment.
  Pool({ParticleData("blood", &Template("Blood"), 0), ParticleData("fire", &fire, 0)});
  EXPECT_EQ(ParticlesPool::GetParticlesName(), (std::vector<std::string>{"blood", "fire"}));
  // Ids are matched with their case: "Blood" is the name of the template object, while the id is
  // "blood".
  EXPECT_EQ(ParticlesPool::PlayParticle("Blood", Vector3(0), kIdentity, Vector3(1)), nullptr);
  engine::DestroyImmediate(fire);  // nothing left to copy
  EXPECT_EQ(ParticlesPool::PlayParticle("fire", Vector3(0), kIdentity, Vector3(1)), nullptr);
  EXPECT_EQ(world.Log().Errors(),
            (std::vector<std::string>{"ParticleData with id=Blood not found!!!",
                                      "ParticleData with id=fire not created!!!"}));
}

TEST_F(ParticlesPoolTest, EffectsWithATargetFollowItAndOthersStayPut) {
  auto& pool = Pool({ParticleData("smoke", &Template("Smoke"), 2)});
  auto& monster = world.Create("Monster");
  monster.GetTransform().SetPosition({10, 0, 0});
  monster.GetTransform().SetEulerAngles({0, 90, 0});
  monster.GetTransform().SetLocalScale({2, 2, 2});

  // With a target, the position and scale are taken in the target's space. The offset (0, 0, 1) is
  // scaled to 2, turned to +X and added to (10, 0, 0); the scale is 0.5 * 2 = 1.
  Particle* onMonster = ParticlesPool::PlayParticle("smoke", Vector3(0, 0, 1), kIdentity,
                                                    Vector3(0.5f), &monster.GetTransform());
  Particle* placed = ParticlesPool::PlayParticle("smoke", Vector3(5, 1, 5), kIdentity, Vector3(3));
  // One unit ahead of a monster facing +X, scaled 2: two units along +X.
  ExpectNear(onMonster->GetTransform().Position(), {12, 0, 0});
  ExpectNear(onMonster->GetTransform().LocalScale(), Vector3(1));
  ExpectNear(onMonster->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(placed->GetTransform().Position(), {5, 1, 5});
  ExpectNear(placed->GetTransform().LocalScale(), Vector3(3));

  // The offset from the monster is kept: (0, 0, -4) plus (2, 0, 0) gives (2, 0, -4) after the
  // step.
  monster.GetTransform().SetPosition({0, 0, -4});
  pool.GetTransform().SetLocalScale({4, 4, 4});
  world.Step();
  ExpectNear(onMonster->GetTransform().Position(), {2, 0, -4});
  ExpectNear(placed->GetTransform().Position(), {5, 1, 5});
  EXPECT_EQ(pool.GetTransform().LocalScale(), Vector3(1));  // the pool never scales its effects

  // The effect must outlive its target and cope with the target being gone at the next step.
  engine::DestroyImmediate(monster);
  world.Step();
  ExpectNear(onMonster->GetTransform().Position(), {2, 0, -4});  // stays where it was last placed
}

TEST_F(ParticlesPoolTest, ASpawnerPlaysItsEffectOnItselfWhenFirstRun) {
  Pool({ParticleData("spark", &Template("Spark"), 1)});
  auto& chest = world.Create("Chest");
  chest.GetTransform().SetPosition({0, 3, 0});
  chest.AddComponent<ParticleSpawner>("spark");
  // Passing false turns off the automatic play, so the single instance in use below belongs to the
  // chest. An explicit Spawn() still works.
  auto& quiet = world.Create("Quiet").AddComponent<ParticleSpawner>("spark", false);
  world.Step();
  auto inUse = ParticlesPool::Current()->ParticlesInUse();
  ASSERT_EQ(inUse.size(), 1u);
  EXPECT_TRUE(inUse[0]->IsPlaying());
  EXPECT_EQ(inUse[0]->Target(), &chest.GetTransform());
  ExpectNear(inUse[0]->GetTransform().Position(), {0, 3, 0});
  EXPECT_NE(quiet.Spawn(), nullptr);
}

}  // namespace

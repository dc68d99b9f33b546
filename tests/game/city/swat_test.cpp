// The SWAT response: waves at the destruction thresholds from the kit's "[SWATSpawnerPlace]" on a
// flat street, and the units' shields, blows, special deaths and pauses.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crowd_fixture.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/swat/swat_spawner.h"
#include "game/city/swat/swat_stickmen.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/particles/particles_pool.h"
#include "scenes/city/city_effects.h"
#include "scenes/city/swat_prefab.h"

namespace {

using Game::SWAT::SWATSpawner;
using Game::SWAT::SWATStickmen;

class SWATTest : public CrowdFixture {
 protected:
  static constexpr int kPerWave = 4;
  static constexpr float kRadius = 3;
  static constexpr float kDistance = 5;

  SWATTest() {
    Core::Audio::AudioController::Init();
    pool = world.GetWorld()
               .Get<engine::Resources>()
               ->InstantiatePrefab(Scenes::City::CITY_EFFECTS_PREFAB, world.GetScene())
               ->GetComponent<Core::Tools::Pool::Particles::ParticlesPool>();
    // A hundred blocks of the city: each destroyed one is one percent.
    for (int i = 0; i < 100; ++i) {
      blocks.push_back(&world.Create("Block"));
      ProgressBar::AddElement(*blocks.back(), true);
    }
    spawner = Prefab(Scenes::City::SWAT_SPAWNER_PLACE_PREFAB).GetComponent<SWATSpawner>();
    engine::SetFields(*spawner, {{"_target", *monster},
                                 {"_progress", *bar},
                                 {"_spawnCount", kPerWave},
                                 {"_spawnRadius", kRadius},
                                 {"_spawnDistanceToPlayer", kDistance},
                                 {"_spawnArea", engine::Vector2(24, 24)}});
    MonsterAt({0, 0, 0});
    world.Step(1, kFrame);
  }

  // Destroys blocks until `percent` of them are gone, all in one frame.
  void DestroyTo(int percent) {
    for (; destroyed < percent; ++destroyed) ProgressBar::CompleteElement(*blocks[destroyed], true);
  }

  std::vector<SWATStickmen*> Units() const {
    std::vector<SWATStickmen*> units;
    for (SWATStickmen* unit : world.GetScene().FindObjectsOfType<SWATStickmen>())
      if (unit->GetGameObject().ActiveInHierarchy()) units.push_back(unit);
    return units;
  }

  int Sirens() const {
    return static_cast<int>(
        Core::Audio::AudioController::FindPlayers(SWATSpawner::SIREN_SOUND).size());
  }

  // One unit from the kit standing at `at`, grown in and chasing the monster, which waits far
  // enough away not to be reached.
  SWATStickmen& OneUnit(const Vector3& at = {3, 0, 0}) {
    MonsterAt({-10, 0, 10});
    engine::GameObject& object = Prefab(Scenes::City::SWAT_STICKMEN_PREFAB);
    object.GetComponent<engine::NavMeshAgent>()->Warp(at);
    auto& unit = *object.GetComponent<SWATStickmen>();
    unit.Init(*monster);
    Run(SWATStickmen::GROW_TIME + 0.1f);
    return unit;
  }

  // The monster's collider on `part` touches the unit, as the physics step tells it.
  static void Touch(SWATStickmen& unit, engine::GameObject& part, engine::GameObject& body) {
    engine::Collision c;
    c.collider = part.GetComponent<engine::Collider>();
    c.object = &part;
    c.bodyObject = &body;
    unit.OnCollisionEnter(c);
  }
  void Crush(SWATStickmen& unit) { Touch(unit, *monster, *monster); }

  float Debuf() const {
    return monster->GetComponent<Game::Player::BaseCharacter>()
        ->BoostersController()
        ->CurrentFreezeDebuf();
  }

  int SwatKilled() const { return ProgressBar::GetCounterCount(ProgressBar::SWAT); }

  // A volume of the monster's attacks with `tag`.
  engine::Collider& Volume(const char* tag) {
    engine::GameObject& volume = world.Create(tag, &monster->GetTransform());
    volume.SetTag(tag);
    auto& trigger = volume.AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    return trigger;
  }

  Core::Tools::Pool::Particles::ParticlesPool* pool = nullptr;
  SWATSpawner* spawner = nullptr;
  std::vector<engine::GameObject*> blocks;
  int destroyed = 0;
};

TEST_F(SWATTest, WavesComeAtAQuarterHalfAndThreeQuartersAndNeverTwice) {
  const struct {
    int percent;
    int waves;
  } steps[] = {{24, 0}, {25, 1}, {49, 1}, {50, 2}, {74, 2}, {75, 3}, {100, 3}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.percent);
    DestroyTo(step.percent);
    // Too short for a unit to reach the monster and be knocked over by it.
    Run(0.2f);
    EXPECT_EQ(spawner->Wave(), step.waves);
    EXPECT_EQ(static_cast<int>(Units().size()), step.waves * kPerWave);
  }
  // Every unit counted once on the "swat" counter: one of twelve killed is 8 percent.
  Crush(*Units().front());
  Crush(*Units().front());
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::SWAT), 100 / (3 * kPerWave));
}

// A share that leaps from below a quarter past three quarters starts all three waves in that
// frame, each with its own summoning and siren, and none again afterwards.
TEST_F(SWATTest, AJumpPastEveryThresholdStartsTheThreeWavesAtOnce) {
  DestroyTo(20);
  world.Step(1, kFrame);
  DestroyTo(80);
  world.Step(1, kFrame);
  EXPECT_EQ(spawner->Wave(), 3);
  EXPECT_EQ(pool->ParticlesInUse().size(), 3u);
  Run(1);
  EXPECT_EQ(static_cast<int>(Units().size()), 3 * kPerWave);
  EXPECT_EQ(Sirens(), 3);
  DestroyTo(90);
  Run(0.5f);
  EXPECT_EQ(static_cast<int>(Units().size()), 3 * kPerWave);
}

TEST_F(SWATTest, EveryUnitStandsOnTheMeshNearItsWaveFacingTheMonster) {
  DestroyTo(25);
  world.Step(2, kFrame);
  const auto units = Units();
  ASSERT_EQ(static_cast<int>(units.size()), kPerWave);
  for (const SWATStickmen* unit : units) {
    const Vector3 p = unit->GetTransform().Position();
    EXPECT_TRUE(OnMesh(p)) << p.x << ", " << p.z;
    // The centre is kDistance away; a unit is within half the spread of it on each axis.
    const float d = glm::length(engine::Vector2(p.x, p.z));
    EXPECT_GE(d, kDistance - kRadius);
    EXPECT_LE(d, kDistance + kRadius);
    Vector3 toMonster = -p;
    toMonster.y = 0;
    EXPECT_GT(glm::dot(unit->GetTransform().Forward(), glm::normalize(toMonster)), 0.99f);
  }
}

TEST_F(SWATTest, AWaveWithNoMeshNearTheMonsterWaitsUntilThereIsOne) {
  engine::LogCapture log;
  engine::SetFields(*spawner, {{"_spawnArea", engine::Vector2(400, 400)}});
  MonsterAt({100, 0, 100});
  DestroyTo(25);
  Run(5);
  EXPECT_EQ(spawner->Wave(), 1);
  EXPECT_TRUE(Units().empty());
  EXPECT_TRUE(log.Contains("finds no walkable mesh"));
  EXPECT_FALSE(log.ContainsError("finds no walkable mesh")) << "a wave that waits is no fault";
  MonsterAt({0, 0, 0});
  Run(0.5f);
  EXPECT_EQ(static_cast<int>(Units().size()), kPerWave);
}

TEST_F(SWATTest, NoWaveStartsAfterStopSpawningNorWhilePaused) {
  Game::LevelManager::SetIsPaused(true);
  DestroyTo(30);
  Run(0.5f);
  EXPECT_EQ(spawner->Wave(), 0);
  Game::LevelManager::SetIsPaused(false);
  Run(0.5f);
  EXPECT_EQ(spawner->Wave(), 1);
  spawner->StopSpawning();
  DestroyTo(80);
  Run(2);
  EXPECT_EQ(spawner->Wave(), 1);
  EXPECT_EQ(static_cast<int>(Units().size()), kPerWave);
}

TEST_F(SWATTest, AUnitGrowsInThenChasesTheMonster) {
  DestroyTo(25);
  world.Step(2, kFrame);
  SWATStickmen& unit = *Units().front();
  EXPECT_EQ(unit.Target(), nullptr);
  EXPECT_LT(unit.GetTransform().LocalScale().x, 0.1f);
  Run(SWATStickmen::GROW_TIME + 0.1f);
  EXPECT_EQ(unit.Target(), monster);
  EXPECT_NEAR(unit.GetTransform().LocalScale().x, 1, 1e-4f);
  const float before = glm::length(unit.GetTransform().Position());
  Run(1);
  EXPECT_LT(glm::length(unit.GetTransform().Position()), before - 0.5f);
  EXPECT_TRUE(unit.Animator()->GetBool(SWATStickmen::IS_RUN));
}

TEST_F(SWATTest, TheFirstBlowKnocksTheShieldAwayAndTheSecondKills) {
  SWATStickmen& unit = OneUnit();
  const engine::Handle<SWATStickmen> held(unit);
  ASSERT_TRUE(unit.HasShield());
  engine::Rigidbody& shield = *unit.Shield();
  Crush(unit);
  EXPECT_EQ(unit.LifeCount(), 1);
  EXPECT_FALSE(unit.HasShield());
  EXPECT_FALSE(shield.IsKinematic());
  EXPECT_EQ(shield.GetTransform().Parent(), nullptr);
  EXPECT_TRUE(unit.IsAttacking());
  EXPECT_NEAR(Debuf(), Game::Player::BoostersController::FREEZE_DEBUF, 1e-6f);
  EXPECT_EQ(SwatKilled(), 0);
  // Halted for a second, the monster slowed for as long.
  Run(Game::Player::BoostersController::FREEZE_DEBUF_TIME + 0.1f);
  EXPECT_FALSE(unit.IsAttacking());
  EXPECT_NEAR(Debuf(), 0, 1e-6f);
  Crush(unit);
  // The killed unit may be gone at once: it is read through its handle only.
  EXPECT_TRUE(!held.Get() || held->IsDead());
  EXPECT_EQ(SwatKilled(), 1);
  EXPECT_NEAR(Debuf(), Game::Player::BoostersController::FREEZE_DEBUF / 2, 1e-6f);
  const auto drops = world.GetScene().FindObjectsOfType<Game::DestroyableObjects::MoneyDrop>();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->Count(),
            Game::DestroyableObjects::MoneyDrop::WithLuck(
                SWATStickmen::SWAT_MONEY, Game::DestroyableObjects::MoneyDrop::CurrentLuck()));
  world.Step(1, kFrame);
  EXPECT_FALSE(held);
}

TEST_F(SWATTest, OnlyTheMonstersBodyMeleeAndParticlesHurtAUnit) {
  engine::Collider& claw = Volume(SWATStickmen::ATTACK_TAG);
  engine::GameObject& tail = world.Create("Tail", &monster->GetTransform());
  tail.AddComponent<engine::SphereCollider>();
  engine::GameObject& breath = world.Create("Breath", &monster->GetTransform());
  breath.SetTag(SWATStickmen::PLAYER_TAG);
  // A body that carries no size at all.
  engine::GameObject& doll = world.Create("Doll");
  doll.SetTag(SWATStickmen::PLAYER_TAG);
  doll.AddComponent<engine::SphereCollider>();
  doll.AddComponent<Game::Player::BaseCharacter>();
  SWATStickmen& unit = OneUnit();
  // A killed unit may be gone at once: it is read through its handle only.
  const engine::Handle<SWATStickmen> held(unit);
  const struct {
    const char* what;
    std::function<void()> hit;
    int lifeAfter;
  } cases[] = {
      {"an untagged part", [&] { Touch(unit, tail, *monster); }, 2},
      {"a body too small", [&] { Touch(unit, doll, doll); }, 2},
      {"a melee collider", [&] { unit.OnTriggerEnter(claw); }, 1},
      {"the monster's particles", [&] { unit.OnParticleCollision(breath); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.hit();
    EXPECT_EQ(held ? held->LifeCount() : 0, c.lifeAfter);
    Run(SWATStickmen::HALT_TIME + 0.1f);
  }
  EXPECT_EQ(SwatKilled(), 1);
}

TEST_F(SWATTest, TwoParticleHitsKillWithoutHaltingTheUnitOrSlowingTheMonster) {
  engine::GameObject& breath = world.Create("Breath", &monster->GetTransform());
  breath.SetTag(SWATStickmen::PLAYER_TAG);
  SWATStickmen& unit = OneUnit();
  const engine::Handle<SWATStickmen> held(unit);
  unit.OnParticleCollision(breath);
  EXPECT_FALSE(unit.HasShield());
  EXPECT_FALSE(unit.IsAttacking());
  EXPECT_EQ(Debuf(), 0);
  unit.OnParticleCollision(breath);
  EXPECT_TRUE(!held || held->IsDead()) << "killed, and maybe gone at once";
  EXPECT_EQ(Debuf(), 0);
  EXPECT_EQ(SwatKilled(), 1);
}

// Each of the monster's special volumes, and what is left of the unit a while later.
TEST_F(SWATTest, FireIceAcidAndStoneWorkOnUnitsAsOnStickmen) {
  const struct {
    const char* tag;
    float after;       // seconds
    bool dead;         // at once
    bool paidLater;    // counted by `after`
    bool corpseStays;  // the object is still there after `after`
    bool chasesLater;  // moved by `after`
    bool keepsShield;
  } cases[] = {
      {SWATStickmen::FIRE_TAG, 0.3f, true, true, true, false, false},
      {SWATStickmen::ICE_TAG, SWATStickmen::THAW_TIME + 1, false, false, true, true, true},
      {SWATStickmen::ACID_TAG, 0.5f + SWATStickmen::ACID_DEATH_DELAY + 0.2f, false, true, false,
       false, true},
      {SWATStickmen::STONE_TAG, 1, false, false, true, false, true},
  };
  int paid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    SWATStickmen& unit = OneUnit();
    const engine::Handle<SWATStickmen> held(unit);
    unit.OnTriggerEnter(Volume(c.tag));
    EXPECT_EQ(unit.IsDead(), c.dead);
    EXPECT_EQ(unit.HasShield(), c.keepsShield);
    if (c.tag == std::string(SWATStickmen::ICE_TAG)) {
      EXPECT_TRUE(unit.IsFreezed());
      EXPECT_EQ(unit.Animator()->Speed(), 0);
    }
    // A unit that chases goes after the monster.
    const Vector3 from = unit.GetTransform().Position();
    Run(c.after);
    paid += c.paidLater ? 1 : 0;
    EXPECT_EQ(SwatKilled(), paid);
    EXPECT_EQ(static_cast<bool>(held), c.corpseStays);
    if (!held) continue;
    const float moved = glm::length(held->GetTransform().Position() - from);
    EXPECT_EQ(moved > 0.3f, c.chasesLater) << moved;
    if (c.tag == std::string(SWATStickmen::STONE_TAG)) {
      // A statue is no agent any more, and the next blow breaks it, shield or not.
      ASSERT_TRUE(held->HasShield());
      EXPECT_EQ(held->Agent(), nullptr);
      Crush(*held);
      EXPECT_EQ(SwatKilled(), ++paid);
    }
    if (held) engine::Destroy(held->GetGameObject());
    world.Step(1, kFrame);
  }
}

TEST_F(SWATTest, UnitsHoldStillWhileTheLevelIsPausedOrFinished) {
  SWATStickmen& unit = OneUnit();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    Game::LevelManager::SetIsPaused(which == 0);
    Game::LevelManager::SetIsFinished(which == 1);
    // A running agent takes a moment to brake.
    Run(0.3f);
    const Vector3 at = unit.GetTransform().Position();
    Run(1);
    EXPECT_LT(glm::length(unit.GetTransform().Position() - at), 0.05f);
    EXPECT_EQ(unit.Animator()->Speed(), 0);
    // No blow lands meanwhile.
    Crush(unit);
    EXPECT_EQ(unit.LifeCount(), SWATStickmen::LIFE_COUNT);
    Game::LevelManager::Reset();
    Run(0.5f);
    EXPECT_EQ(unit.Animator()->Speed(), 1);
    EXPECT_GT(glm::length(unit.GetTransform().Position() - at), 0.3f);
  }
}

}  // namespace

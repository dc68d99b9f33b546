// Gold stickmen on a street: a kept spawn point puts its gold stickman on the mesh and counts
// it, flees the monster faster than a crowd, and its death drops one chest, ticks the gold tally,
// completes its elements and slows the game once; fire, ice, acid and stone leave it be.

#include "game/city/crowds/gold_stickmen.h"

#include <gtest/gtest.h>

#include "crowd_fixture.h"
#include "engine/core/log.h"
#include "game/city/crowds/gold_spawn.h"
#include "game/city/destructibles/chest_drop.h"
#include "game/core/device/slow_motion.h"
#include "scenes/city/city_effects.h"

namespace {

using Game::Stickmens::GoldSpawn;
using Game::Stickmens::GoldStickmen;

// Plays gold stickmen on the crowd fixture's street, using the real spawn place and effects
// prefabs. Spawn stands in for the level: it places a point, sets its moving area and starts it.
// The tests then move the monster or call the stickman's collision and trigger handlers directly,
// and read the results from the tally, the progress bar, the scene and the effects object.
class GoldStickmenTest : public CrowdFixture {
 protected:
  GoldStickmenTest() {
    goldTally = &world.CreateWith<UI::GoldStickmensCounter>("GoldTally");
    effects = &Prefab(Scenes::City::CITY_EFFECTS_PREFAB);
  }

  // A gold spawn place built as a level file builds it, kept and started by the level.
  GoldSpawn& Spawn(const Vector3& at) {
    engine::GameObject& place = Prefab(Scenes::City::GOLD_SPAWN_PLACE_PREFAB);
    place.GetTransform().SetPosition(at);
    auto* spawn = place.GetComponent<GoldSpawn>();
    engine::SetFields(*spawn, {{"_maxMovingArea", engine::Vector2(30, 30)}});
    // One frame passes before Init and another after it, so callers get a point that has already
    // lived through a frame since its start. Its Stickman is still null if no mesh was near.
    world.Step(1, kFrame);
    spawn->Init();
    world.Step(1, kFrame);
    return *spawn;
  }

  // Hands the stickman a collision built by hand, with the monster as both the object and the
  // body, so a death doesn't depend on physics bringing the two together.
  void Crush(GoldStickmen& gold) {
    engine::Collision c;
    c.collider = monster->GetComponent<engine::Collider>();
    c.object = monster;
    c.bodyObject = monster;
    gold.OnCollisionEnter(c);
  }

  std::size_t Chests() const {
    return world.GetScene().FindObjectsOfType<Game::DestroyableObjects::ChestDrop>().size();
  }

  UI::GoldStickmensCounter* goldTally = nullptr;
  engine::GameObject* effects = nullptr;
};

TEST_F(GoldStickmenTest, InitPutsTheGoldStickmanOnTheMeshBesideItsPointAndCountsIt) {
  GoldSpawn& spawn = Spawn({1.2f, 0, -2});
  GoldStickmen* gold = spawn.Stickman();
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->Agent()->IsOnNavMesh());
  // The stickman is a sibling of its point, not a child, so moving or removing one doesn't carry
  // the other along through the hierarchy.
  EXPECT_EQ(gold->GetTransform().Parent(), spawn.GetTransform().Parent());
  EXPECT_LT(glm::length(gold->GetTransform().Position() - spawn.GetTransform().Position()), 0.1f);
  EXPECT_TRUE(OnMesh(spawn.GetTransform().Position()));
  // One percent element (the only one) and one "gold_stickmens" element.
  EXPECT_EQ(bar->Percent(), 0);
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::GOLD_STICKMENS), 0);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::GOLD_STICKMENS), 0);

  // A point off the street's mesh starts nobody and says so.
  engine::LogCapture log;
  // The log capture has to exist before this call, because the error is raised while the point is
  // being started.
  GoldSpawn& lost = Spawn({40, 0, 40});
  EXPECT_EQ(lost.Stickman(), nullptr);
  EXPECT_TRUE(log.ContainsError("farther than 2 from the walkable mesh"));
}

TEST_F(GoldStickmenTest, FleesTheNearMonsterFasterThanACrowd) {
  GoldSpawn& spawn = Spawn({0, 0, 0});
  // The crowd stickman starts about a unit from the gold one. The monster at (-3, 0, -1) is then
  // about 3.2 from the gold start and 3.6 from the crowd's, so both have a similar reason to run.
  Group& crowd = Crowd({0, 0, 1}, 1, {0.1f, 0.1f});
  GoldStickmen& gold = *spawn.Stickman();
  Stickmen& stickman = *crowd.Info().front().stickmen;
  const Vector3 goldStart = gold.GetTransform().Position();
  const Vector3 crowdStart = stickman.GetTransform().Position();
  MonsterAt({-3, 0, -1});
  Run(1.0f);
  ASSERT_TRUE(spawn.IsMoving());
  EXPECT_EQ(gold.Agent()->Speed(), GoldStickmen::RUN_SPEED);
  // Compares straight-line distance from each start, not path length. The gold stickman must get
  // more than one and a half times as far in the same second.
  EXPECT_GT(glm::length(gold.GetTransform().Position() - goldStart),
            glm::length(stickman.GetTransform().Position() - crowdStart) * 1.5f);
  EXPECT_TRUE(OnMesh(gold.GetTransform().Position(), 0.2f));

  MonsterAt(kAway);
  Run(3.0f);
  EXPECT_FALSE(spawn.IsMoving());
  EXPECT_FALSE(gold.Animator()->GetBool(GoldStickmen::IS_RUN));
}

TEST_F(GoldStickmenTest, ItsDeathDropsOneChestCountsOnceAndSlowsTheGameOnce) {
  GoldSpawn& spawn = Spawn({0, 0, 0});
  // A second point makes two gold elements, so one death must show as 50 percent, and its stickman
  // shows that the death touches no other.
  GoldSpawn& other = Spawn({3, 0, 3});
  ASSERT_NE(spawn.Stickman(), nullptr);
  GoldStickmen& gold = *spawn.Stickman();
  const engine::Handle<engine::GameObject> point = spawn.GetGameObject();
  int deaths = 0;
  [[maybe_unused]] auto token = gold.OnDeath.Subscribe([&](GoldStickmen&) { ++deaths; });
  const engine::Handle<GoldStickmen> held(gold);
  Crush(gold);
  // The second hit is sent through the handle, and only if the first left the object in place.
  // Every count below must still be one.
  if (held) Crush(*held);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(goldTally->Count(), 1);
  EXPECT_EQ(Chests(), 1u);
  EXPECT_TRUE(effects->GetComponent<Core::Tools::SlowMotion>()->IsRunning());
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::GOLD_STICKMENS), 1);
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::GOLD_STICKMENS), 50);
  EXPECT_EQ(bar->Percent(), 50);
  // The point is checked after another frame, which gives its removal time to take effect.
  world.Step(1, kFrame);
  EXPECT_FALSE(point) << "the spawn point goes with its gold stickman";
  ASSERT_NE(other.Stickman(), nullptr) << "the other one runs on";
  EXPECT_FALSE(other.Stickman()->IsDead());
}

TEST_F(GoldStickmenTest, FireIceAcidAndStoneLeaveItBe) {
  GoldSpawn& spawn = Spawn({0, 0, 0});
  GoldStickmen& gold = *spawn.Stickman();
  for (const char* tag :
       {Stickmen::FIRE_TAG, Stickmen::ICE_TAG, Stickmen::ACID_TAG, Stickmen::STONE_TAG}) {
    engine::GameObject& volume = world.Create(tag, &monster->GetTransform());
    volume.SetTag(tag);
    // The handler is called directly with each tagged volume, so all four effects are tried
    // whatever the physics reports.
    gold.OnTriggerEnter(volume.AddComponent<engine::BoxCollider>());
  }
  // Three seconds leave room for an effect that would act with a delay, such as a slowed animation
  // or a late death.
  Run(3.0f);
  EXPECT_FALSE(gold.IsDead());
  EXPECT_EQ(gold.AnimationSpeed(), 1);
  EXPECT_EQ(goldTally->Count(), 0);
  EXPECT_EQ(Chests(), 0u);
}

}  // namespace

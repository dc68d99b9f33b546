// The attackers: the monster's damage in units of its size, the elements on a soldier, the drops,
// the armoured track's route and what a paused level holds still.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/city/destructibles/crusher.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/destructibles/money_drop.h"
#include "game/tower_defence/enemies/armored_track.h"
#include "game/tower_defence/enemies/enemy_hp_bar.h"
#include "game/tower_defence/enemies/jeep.h"
#include "game/tower_defence/enemies/swat.h"
#include "game/tower_defence/enemies/tank.h"
#include "td_fixture.h"

namespace {

using Game::DestroyableObjects::MoneyDrop;
using TD::ProgressCounter;
using TD::Enemies::ArmoredTrack;
using TD::Enemies::SWAT;

// Counts the events of the attackers that Listen has subscribed to. One death can raise two of
// them, such as dead and crashed together, so the tests compare them separately.
struct Tally {
  int dead = 0, crashed = 0, burned = 0, acidDead = 0;
};

// Puts attackers together in code and hits them with the fixture's helpers: Touch for colliders,
// Volume for trigger volumes and Particle for particles. Results are read from the attacker while
// it lives, and from the tally and the kill counter once it is gone.
class EnemiesTest : public TDFixture {
 protected:
  // An attacker in play at `at` that accepts every death; its events are tallied.
  Enemy& Plain(float sizeForCrash = 1, const Vector3& at = {3, 0, 3}) {
    engine::GameObject& object = world.Create("Attacker");
    object.GetTransform().SetPosition(at);
    Enemy& enemy = object.AddComponent<Enemy>();
    Accept(enemy, sizeForCrash);
    return enemy;
  }
  void Accept(Enemy& enemy, float sizeForCrash) {
    // `_sizeForCrash` is the attacker's hit points measured in monster size, while HP() gives the
    // share left, from 1 down to 0. A monster of size 0.6 therefore takes 0.6 off an attacker
    // whose value is 1.
    engine::SetFields(enemy, {{"_canBeCrashed", true},
                              {"_canBeFrozen", true},
                              {"_canBeStoned", true},
                              {"_canBeBurned", true},
                              {"_canBeAcided", true},
                              {"_sizeForCrash", sizeForCrash}});
    Listen(enemy);
  }
  void Listen(Enemy& enemy) {
    // Each handler keeps its own shared pointer to the same tally. Tests must therefore reset the
    // tally's contents and not replace the pointer, or the handlers would go on counting in the
    // old one.
    enemy.OnDead.Subscribe([t = tally](Enemy&) { ++t->dead; });
    enemy.OnCrashed.Subscribe([t = tally] { ++t->crashed; });
    enemy.OnBurned.Subscribe([t = tally] { ++t->burned; });
    enemy.OnAcidDead.Subscribe([t = tally] { ++t->acidDead; });
  }

  static std::shared_ptr<const engine::AnimatorController> RunController() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The controller needs the parameter that the soldier sets and one state to play. It has no
    // transitions, so the tests read the bool itself and not a change of animation.
    c->AddBool(SWAT::IS_RUN);
    c->AddState("Guard", 1, true);
    return c;
  }

  static std::shared_ptr<const engine::AnimatorController> GunnerController() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The jeep's gunners are driven by a different parameter, so they need their own controller.
    c->AddBool(TD::Enemies::Jeep::IS_IDLE);
    c->AddState("Aim", 1, true);
    return c;
  }

  // A soldier as the prefab makes one, in play at `at`, `distance` from the tower when it fires.
  SWAT& Soldier(const Vector3& at = {0, 0, 7}, float distance = 10) {
    engine::GameObject& object = world.Create("Soldier");
    object.GetTransform().SetPosition(at);
    // Kept inactive while the parts are added and wired, so that the soldier wakes only when its
    // fields are set. Adding SWAT to an active object would wake it with empty references.
    object.SetActive(false);
    auto& animator = object.AddComponent<engine::Animator>(RunController());
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(3);
    engine::GameObject& gun = world.Create("Gun", &object.GetTransform());
    gun.AddComponent<engine::BoxCollider>().SetSize({0.1f, 0.1f, 0.5f});
    auto& weapon = gun.AddComponent<engine::Rigidbody>();
    // The gun stays in the soldier's hands while it is kinematic. Death releases it to physics,
    // which the ragdoll test checks.
    weapon.SetIsKinematic(true);
    SWAT& soldier = object.AddComponent<SWAT>();
    engine::SetFields(soldier, {{"_animator", animator},
                                {"_collider", capsule},
                                {"_agent", agent},
                                {"_weapon", weapon},
                                {"_distance", distance}});
    Accept(soldier, 1);
    object.SetActive(true);
    return soldier;
  }

  std::vector<MoneyDrop*> Drops() const { return world.GetScene().FindObjectsOfType<MoneyDrop>(); }
  // Distance from the origin along the ground, with the height left out. The tower stands at the
  // origin, so this is also the distance to the tower.
  float Flat(const Vector3& a) const { return glm::length(engine::Vector2(a.x, a.z)); }

  // Shared with the event handlers, so it stays valid for as long as any of them exists.
  std::shared_ptr<Tally> tally = std::make_shared<Tally>();
};

// The ways a hit by the monster reaches an attacker. Melee and MeleeTrigger carry the same tag but
// arrive as a collider and as a volume, and must cost the same.
enum class Blow { Body, Melee, MeleeTrigger, Particle };

// Hit points count in the monster's sizes: a body hit takes one, a melee hit one and a half.
TEST_F(EnemiesTest, TheMonsterHurtsInUnitsOfItsSize) {
  const float size = MonsterSize();
  ASSERT_GT(size, 0);
  const struct {
    const char* name;
    // Worked through for the first case: 1 / 0.6 sizes are about 1.67, a body hit takes one of
    // them, which is 0.6 of the whole, and 0.4 is left. The second hit would take more than that,
    // and the result stops at 0. A melee hit takes 1.5 of 1.67 sizes, which is 0.9, and leaves
    // 0.1.
    float sizesForCrash;  // the attacker's hit points, in monster sizes
    std::vector<Blow> blows;
    std::vector<float> hp;  // after each blow
  } cases[] = {
      {"two body hits of a monster of size 0.6", 1 / 0.6f, {Blow::Body, Blow::Body}, {0.4f, 0}},
      {"a melee hit of 0.9, then a particle",
       1.5f / 0.9f,
       {Blow::Melee, Blow::Particle},
       {0.1f, 0}},
      {"a melee trigger counts as melee", 1.5f / 0.9f, {Blow::MeleeTrigger, Blow::Body}, {0.1f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *tally = {};
    // Multiplied by the monster's real size, so the expected shares hold whatever size the
    // fixture's monster has.
    Enemy& enemy = Plain(c.sizesForCrash * size);
    const engine::Handle<Enemy> held(enemy);
    for (std::size_t i = 0; i < c.blows.size(); ++i) {
      // Stops the test if an earlier blow has already removed the attacker, since the next one
      // would use a destroyed object.
      ASSERT_TRUE(held);
      switch (c.blows[i]) {
        case Blow::Body:
          Touch(enemy, Enemy::PLAYER_TAG);
          break;
        case Blow::Melee:
          Touch(enemy, Enemy::ATTACK_TAG);
          break;
        case Blow::MeleeTrigger:
          Volume(enemy, Enemy::ATTACK_TAG);
          break;
        case Blow::Particle:
          Particle(enemy);
          break;
      }
      EXPECT_NEAR(enemy.HP(), c.hp[i], 1e-4f) << i;
    }
    // A plain attacker's object outlasts its death, so it can still be asked and hit again here. A
    // crushed soldier could not be.
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(tally->dead, 1);
    EXPECT_EQ(tally->crashed, 1);
    // A dead attacker takes no more.
    Touch(enemy, Enemy::PLAYER_TAG);
    EXPECT_EQ(tally->dead, 1);
  }
}

TEST_F(EnemiesTest, NoContactCountsWhileTheLevelHoldsOrWithoutTheFlag) {
  const struct {
    const char* name;
    bool paused, finished, crashable;
  } cases[] = {{"paused", true, false, true},
               {"decided", false, true, true},
               {"not crashable", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags belong to the level and not to the attacker, so each case sets both and nothing
    // is left over from the case before.
    TD::LevelState::SetIsPaused(c.paused);
    TD::LevelState::SetIsFinished(c.finished);
    // So few hit points that a single contact would kill if it counted.
    Enemy& enemy = Plain(0.01f);
    enemy.SetCanBeCrashed(c.crashable);
    Touch(enemy, Enemy::PLAYER_TAG);
    Particle(enemy);
    // The fire is left out for the attacker that cannot be crashed, because it can still be
    // burned: that flag is separate and remains set.
    if (c.crashable) Volume(enemy, Enemy::FIRE_TAG);
    EXPECT_FALSE(enemy.IsDead());
    EXPECT_EQ(enemy.HP(), 1);
  }
}

TEST_F(EnemiesTest, AFrozenSoldierDiesBurntByFireAndLeavesARagdoll) {
  SWAT& soldier = Soldier();
  Volume(soldier, Enemy::ICE_TAG);
  EXPECT_TRUE(soldier.IsFrozen());
  EXPECT_EQ(soldier.Animator()->Speed(), 0);
  // Taken before the fire, because death removes the SWAT component and the soldier must not be
  // used after it. The body object stays behind as the ragdoll.
  engine::Rigidbody* gun = soldier.Weapon();
  engine::GameObject& body = soldier.GetGameObject();
  Volume(soldier, Enemy::FIRE_TAG);
  EXPECT_EQ(tally->burned, 1);
  EXPECT_EQ(tally->dead, 1);
  // The kill is counted although the soldier was frozen, so the ice does not shield it from fire.
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 1);
  EXPECT_FALSE(gun->IsKinematic());
  EXPECT_NE(body.GetComponent<Game::DestroyableObjects::DontCollidingWithPlayer>(), nullptr);
  EXPECT_EQ(body.GetComponent<SWAT>(), nullptr);
}

TEST_F(EnemiesTest, AFreezeThawsAfterTwoAndAHalfSeconds) {
  SWAT& soldier = Soldier();
  Volume(soldier, Enemy::ICE_TAG);
  // The two runs end 0.2 s before and 0.2 s after the thaw time, a margin wider than one frame.
  Run(SWAT::THAW_TIME - 0.2f);
  EXPECT_TRUE(soldier.IsFrozen());
  Run(0.4f);
  EXPECT_FALSE(soldier.IsFrozen());
  EXPECT_EQ(soldier.Animator()->Speed(), 1);
}

TEST_F(EnemiesTest, AStoneSoldierIgnoresTheElementsButIsStillCrushed) {
  SWAT& soldier = Soldier();
  // A body hit takes 1 of 1.5 sizes and leaves a third, so it takes two touches to crush the
  // soldier.
  engine::SetFields(soldier, {{"_sizeForCrash", MonsterSize() * 1.5f}});
  Volume(soldier, Enemy::STONE_TAG);
  ASSERT_TRUE(soldier.IsStoned());
  for (const char* tag : {Enemy::FIRE_TAG, Enemy::ICE_TAG, Enemy::ACID_TAG}) {
    SCOPED_TRACE(tag);
    Volume(soldier, tag);
    EXPECT_FALSE(soldier.IsDead());
    EXPECT_FALSE(soldier.IsFrozen());
    EXPECT_FALSE(soldier.IsAcided());
  }
  // Leaves time for a delayed death, such as one by acid, in case an element had taken hold
  // without showing it.
  Run(2);
  EXPECT_EQ(tally->dead, 0);
  // The second touch destroys the soldier, so only the handle may be asked about it afterwards.
  const engine::Handle<SWAT> held(soldier);
  Touch(soldier, Enemy::PLAYER_TAG);
  Touch(soldier, Enemy::PLAYER_TAG);
  EXPECT_EQ(tally->crashed, 1);
  EXPECT_FALSE(held);
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 1);
}

// Both an attacker whose body stays (a plain one) and a soldier, whose body goes at once.
TEST_F(EnemiesTest, AcidThenACrushIsOneDeathAndOneDrop) {
  for (const bool soldier : {false, true}) {
    SCOPED_TRACE(soldier);
    *tally = {};
    // Drops from the case before would spoil the count of exactly one below.
    for (MoneyDrop* drop : Drops()) engine::Destroy(drop->GetGameObject());
    Enemy& enemy = soldier ? static_cast<Enemy&>(Soldier()) : Plain();
    // Half a size of hit points lets one body hit kill, and a rate of 100 makes the drop certain.
    engine::SetFields(
        enemy,
        {{"_sizeForCrash", MonsterSize() / 2}, {"_acidKillTime", 1.0f}, {"_moneyDropRate", 100}});
    Volume(enemy, Enemy::ACID_TAG);
    EXPECT_TRUE(enemy.IsAcided());
    // The crush comes at 0.5 s, while the acid still has as long to run. The next run goes on to
    // 1.5 s, past the acid's end at 1 s, so a timer left running would show as a second death or a
    // second drop.
    Run(0.5f);
    Touch(enemy, Enemy::PLAYER_TAG);
    Run(1);
    EXPECT_EQ(tally->dead, 1);
    EXPECT_EQ(tally->crashed, 1);
    EXPECT_EQ(tally->acidDead, 0);
    EXPECT_EQ(Drops().size(), 1u);
  }
  // One for the two cases together, because the plain attacker does not count as a SWAT unit.
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 1);
}

TEST_F(EnemiesTest, AcidAloneKillsAfterItsTime) {
  SWAT& soldier = Soldier();
  // With a time of 1 s the soldier has to be alive at 0.8 s and dead at 1.2 s. The reported
  // progress is a share, so it is above one half at the first check.
  engine::SetFields(soldier, {{"_acidKillTime", 1.0f}});
  float progress = 0;
  soldier.OnAciding.Subscribe([&progress](float p) { progress = p; });
  Volume(soldier, Enemy::ACID_TAG);
  Run(0.8f);
  EXPECT_EQ(tally->dead, 0);
  EXPECT_GT(progress, 0.5f);
  Run(0.4f);
  EXPECT_EQ(tally->acidDead, 1);
  EXPECT_EQ(tally->dead, 1);
}

TEST_F(EnemiesTest, TheDropRateDecidesWhetherADeathPays) {
  // Works out the expected coins with the game's own luck formula on a base of 15, so the test
  // holds for any luck the fixture starts with.
  const int paid = MoneyDrop::WithLuck(15, MoneyDrop::CurrentLuck());
  for (const auto& [rate, coins] : {std::pair{100.0f, paid}, std::pair{0.0f, 0}}) {
    SCOPED_TRACE(rate);
    Enemy& enemy = Plain(0.01f);
    engine::SetFields(enemy, {{"_moneyDropRate", rate}});
    // Counted anew for each case because the first case's drop is still lying there.
    const std::size_t before = Drops().size();
    Touch(enemy, Enemy::PLAYER_TAG);
    // A drop of nothing goes at once.
    ASSERT_EQ(Drops().size(), before + (coins > 0 ? 1 : 0));
    if (coins > 0) {
      EXPECT_EQ(Drops().back()->Count(), coins);
    }
  }
}

// The jeep goes down to the monster's body and to fire, the tank to the body only; each leaves its
// wreck where it stood and counts on its own counter.
TEST_F(EnemiesTest, TheVehiclesLeaveTheirWrecksAndCountTheirKills) {
  const struct {
    const char* name;
    bool tank;
    const char* by;       // the monster's collider or volume
    // Null doubles as the expected outcome: the vehicle survives, its wreck stays hidden and there
    // is no progress to check.
    const char* counter;  // completed, or null: the vehicle lives
  } cases[] = {
      {"jeep crushed", false, Enemy::PLAYER_TAG, ProgressCounter::CARS},
      {"jeep burnt", false, Enemy::FIRE_TAG, ProgressCounter::CARS},
      {"tank crushed", true, Enemy::PLAYER_TAG, ProgressCounter::TANKS},
      {"tank in fire", true, Enemy::FIRE_TAG, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.CreateWith<ProgressCounter>("Counter");
    engine::GameObject& object = world.Create(c.name);
    object.GetTransform().SetPosition({4, 0, -4});
    engine::GameObject& wreck = world.Create("Wreck", &object.GetTransform());
    wreck.SetActive(false);
    // The fields are set on the concrete type, while the rest of the case needs only an Enemy. The
    // generic lambda does this for both kinds of vehicle.
    auto make = [&](auto& kind) -> Enemy* {
      engine::SetFields(kind, {{"_canBeCrashed", true},
                               {"_canBeBurned", !c.tank},
                               {"_sizeForCrash", 0.01f},
                               {"_deadModel", wreck}});
      return &kind;
    };
    Enemy* vehicle = c.tank ? make(object.AddComponent<TD::Enemies::Tank>())
                            : make(object.AddComponent<TD::Enemies::Jeep>());
    // Only the tank carries a Crusher of its own.
    EXPECT_EQ(object.GetComponent<Game::DestroyableObjects::Crusher>() != nullptr, c.tank);
    const engine::Handle<engine::GameObject> held(object);
    // Compared as a string, because equal tags held as char pointers need not share one address.
    if (c.by == std::string(Enemy::FIRE_TAG))
      Volume(*vehicle, c.by);
    else
      Touch(*vehicle, c.by);
    EXPECT_EQ(static_cast<bool>(held), c.counter == nullptr);
    EXPECT_EQ(wreck.ActiveInHierarchy(), c.counter != nullptr);
    if (c.counter) {
      // The wreck begins as a child of the vehicle and would be destroyed along with it, so it has
      // to be detached before the vehicle goes.
      EXPECT_EQ(wreck.GetTransform().Parent(), nullptr);
      // One vehicle in and one down makes 100 %, so the vehicle must also have entered itself into
      // the total.
      EXPECT_EQ(ProgressCounter::GetCounterProgress(c.counter), 100);
    }
  }
}

// Within reach the turret turns to the tower and the gun fires; out of reach the turret turns back
// to rest and the gun stops; a paused level silences it.
TEST_F(EnemiesTest, TheTankAimsAndFiresOnlyWithinReach) {
  engine::GameObject& object = world.Create("Tank");
  // From here the tower lies in the direction (0, 0, -1), the opposite of the turret's rest
  // direction, so the turret has to make a half turn.
  object.GetTransform().SetPosition({0, 0, 4});
  object.SetActive(false);
  engine::GameObject& turret = world.Create("Turret", &object.GetTransform());
  auto& fire = world.Create("Gun", &turret.GetTransform()).AddComponent<engine::ParticleSystem>();
  auto& tank = object.AddComponent<TD::Enemies::Tank>();
  engine::SetFields(tank, {{"_tower", turret}, {"_fire", fire}, {"_rotationSpeed", 0.5f}});
  object.SetActive(true);
  Run(1.5f);
  const Vector3 aim = turret.GetTransform().Forward();
  EXPECT_LT(glm::length(aim - Vector3(0, 0, -1)), 0.05f);
  EXPECT_TRUE(fire.IsPlaying());
  TD::LevelState::SetIsPaused(true);
  // A single frame is enough: the gun must fall silent at once when the level pauses.
  world.Step(1, kFrame);
  EXPECT_FALSE(fire.IsPlaying());
  TD::LevelState::SetIsPaused(false);
  // Moved out of reach by hand. The turret must turn back to +Z, the tank's own forward, and not
  // stay aimed at the tower.
  object.GetTransform().SetPosition({0, 0, 30});
  Run(1.5f);
  EXPECT_LT(glm::length(turret.GetTransform().Forward() - Vector3(0, 0, 1)), 0.05f);
  EXPECT_FALSE(fire.IsPlaying());
}

// The gunners ride idle while the jeep drives, and turn to the tower once it stops in reach.
TEST_F(EnemiesTest, TheJeepsGunnersTurnToTheTowerWhenItStops) {
  engine::GameObject& object = world.Create("Jeep");
  object.GetTransform().SetPosition({0, 0, 20});
  object.SetActive(false);
  auto& gunner = world.Create("Gunner", &object.GetTransform())
                     .AddComponent<engine::Animator>(GunnerController());
  auto& jeep = object.AddComponent<TD::Enemies::Jeep>();
  engine::SetFields(jeep, {{"_peoples", {gunner}}, {"_distance", 6}, {"_rotationSpeed", 0.5f}});
  object.SetActive(true);
  world.Step(1, kFrame);
  EXPECT_TRUE(jeep.IsMoving());
  EXPECT_TRUE(gunner.GetBool(TD::Enemies::Jeep::IS_IDLE));
  // The jeep has no agent here, so the test moves it itself: from 20, beyond its distance of 6, to
  // 3, which is inside it.
  object.GetTransform().SetPosition({0, 0, 3});
  Run(1);
  EXPECT_FALSE(jeep.IsMoving());
  EXPECT_FALSE(gunner.GetBool(TD::Enemies::Jeep::IS_IDLE));
  EXPECT_LT(glm::length(gunner.GetTransform().Forward() - Vector3(0, 0, -1)), 0.05f);
}

// The bar floats hidden over an unhurt attacker and shows what is left once it is hit.
TEST_F(EnemiesTest, TheHealthBarShowsTheShareLeftAfterAHit) {
  auto& group = world.CreateWith<engine::CanvasGroup>("Bar");
  auto& fill = world.Create("Fill", &group.GetTransform()).AddComponent<engine::Image>();
  fill.SetFillAmount(1);
  auto& bar = group.GetGameObject().AddComponent<TD::Enemies::EnemyHpBar>();
  engine::SetFields(bar, {{"_group", group}, {"_fill", fill}});
  // Full health is passed first to show that a report alone does not reveal the bar.
  bar.SetHP(1);
  Run(0.5f);
  EXPECT_EQ(group.Alpha(), 0);
  // The body hit takes 0.6 of these hit points, so 0.4 must be left on the fill.
  Enemy& enemy = Plain(MonsterSize() / 0.6f);
  engine::SetFields(enemy, {{"_hpBar", bar}});
  Touch(enemy, Enemy::PLAYER_TAG);
  // Gives the bar time to fade in and the fill time to settle at its new share.
  Run(0.5f);
  EXPECT_NEAR(fill.FillAmount(), 0.4f, 1e-3f);
  EXPECT_EQ(group.Alpha(), 1);
}

// Adds the armoured track, which brings soldiers into the arena and drives off again. The
// manager's enemy count is the main evidence: the passengers join it only when they are unloaded,
// and the track leaves it whether it is crushed or drives away.
class ArmoredTrackTest : public EnemiesTest {
 protected:
  // A track entering at spawn point 0 with two sleeping soldiers; counted by the level.
  ArmoredTrack& Track(bool atASpawnPoint = true) {
    Enemy& jeep = Template();
    // The level opens with an empty list of waves, so the track and its passengers are the only
    // attackers the manager counts.
    Open(engine::FieldValue::List{}, {{"Jeep", jeep}});
    engine::GameObject& object = world.Create("Track");
    object.SetActive(false);
    object.GetTransform().SetPositionAndRotation(
        atASpawnPoint ? points[0]->GetTransform().Position() : Vector3(3, 0, 3),
        points[0]->GetTransform().Rotation());
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(6);
    agent.SetAcceleration(40);
    std::vector<engine::Handle<Enemy>> passengers;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& seat = world.Create("Passenger", &object.GetTransform());
      seat.SetActive(false);
      // Soldier returns an active object. It is switched off and hung under the track straight
      // away, so it rides along asleep and shares the track's fate if that is destroyed.
      passengers.emplace_back(Soldier({0, 0, 0}).GetGameObject().GetComponent<SWAT>());
      passengers.back()->GetGameObject().SetActive(false);
      passengers.back()->GetTransform().SetParent(&object.GetTransform());
    }
    wreck = &world.Create("Wreck", &object.GetTransform());
    wreck->SetActive(false);
    ArmoredTrack& track = object.AddComponent<ArmoredTrack>();
    engine::SetFields(track, {{"_agent", agent},
                              {"_objectsForUnpack", passengers},
                              {"_deadModel", *wreck},
                              {"_canBeCrashed", true},
                              {"_sizeForCrash", 0.01f}});
    // Kept as handles, so a test can tell whether a passenger still exists after the track has
    // gone.
    seats = passengers;
    object.SetActive(true);
    // Added by hand, since no wave does it. The count is 1 from here on until the passengers wake.
    manager->AddNewEnemy(track);
    return track;
  }

  std::vector<engine::Handle<Enemy>> seats;
  engine::GameObject* wreck = nullptr;
};

TEST_F(ArmoredTrackTest, ItStopsHalfwayUnloadsAndLeavesBehindThePartnerPoint) {
  // The partner lies half the number of points further on and wraps round: 5 + 3 = 8, which in a
  // ring of 6 is point 2.
  EXPECT_EQ(ArmoredTrack::PartnerOf(0, 6), 3);
  EXPECT_EQ(ArmoredTrack::PartnerOf(1, 6), 4);
  EXPECT_EQ(ArmoredTrack::PartnerOf(5, 6), 2);
  ArmoredTrack& track = Track();
  const engine::Handle<ArmoredTrack> held(track);
  // The passengers already report to the same tally through Soldier, so the single death expected
  // below also shows that neither of them died.
  Listen(track);
  // Points 0 and 3 face each other across the tower, so halfway between them is the origin.
  EXPECT_LT(Flat(track.StopPoint()), 0.01f);
  const Vector3 exit = points[3]->GetTransform().Position();
  // The way out ends 2 units behind the partner point, against that point's forward direction.
  EXPECT_LT(glm::length(track.OutPoint() - (exit - points[3]->GetTransform().Forward() * 2.0f)),
            0.01f);
  // Ends when the first passenger wakes or vanishes, with 300 frames as the limit so that a stuck
  // track fails the test instead of hanging it.
  for (int i = 0; i < 300 && seats.front() && !seats.front()->GetGameObject().ActiveSelf(); ++i)
    world.Step(1, kFrame);
  ASSERT_TRUE(seats.front());
  EXPECT_TRUE(seats.front()->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(manager->EnemyCount(), 3);
  for (int i = 0; i < 600 && held; ++i) world.Step(1, kFrame);
  EXPECT_FALSE(held);
  // Driving off raises OnDead once, and the manager's count drops from 3 to 2. It is not a crush
  // and adds no car to the kills.
  EXPECT_EQ(tally->dead, 1);
  EXPECT_EQ(tally->crashed, 0);
  EXPECT_EQ(manager->EnemyCount(), 2);
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::CARS), 0);
  EXPECT_TRUE(seats.front());
}

// Bad content: a track that enters at no spawn point says so, unloads where it stands and leaves
// from there, so that its passengers still come and the wave can still end.
TEST_F(ArmoredTrackTest, OneEnteringAtNoSpawnPointUnloadsWhereItStandsAndLeaves) {
  ArmoredTrack& track = Track(false);
  const engine::Handle<ArmoredTrack> held(track);
  EXPECT_TRUE(world.Log().ContainsError("\"Track\": no spawn point"));
  // Too short for a drive across the arena, but enough to unload and leave on the spot.
  Run(1.5f);
  EXPECT_FALSE(held);
  ASSERT_TRUE(seats.front());
  EXPECT_TRUE(seats.front()->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(manager->EnemyCount(), 2);
}

TEST_F(ArmoredTrackTest, CrushedBeforeUnloadingItTakesItsPassengersAndCountsOneCar) {
  ArmoredTrack& track = Track();
  Listen(track);
  // Three frames in, the track is still on its way and its passengers are asleep.
  world.Step(3, kFrame);
  Touch(track, Enemy::PLAYER_TAG);
  EXPECT_EQ(tally->crashed, 1);
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::CARS), 1);
  EXPECT_EQ(ProgressCounter::GetCounterProgress(ProgressCounter::CARS), 100);
  EXPECT_TRUE(wreck->ActiveInHierarchy());
  // The passengers hang under the track and are destroyed with it. They were never added to the
  // manager, so its count falls to 0, and they do not count as SWAT kills.
  for (const engine::Handle<Enemy>& seat : seats) EXPECT_FALSE(seat);
  EXPECT_EQ(manager->EnemyCount(), 0);
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 0);
}

// The soldier runs at the tower and stops within reach; a paused level holds it where it is, with
// its animation stopped, and the tower and the soldier take no damage meanwhile.
TEST_F(EnemiesTest, ASoldierApproachesTheTowerAndAPauseHoldsEverything) {
  // The soldier starts 9 from the tower and stops at 4, so about 5 units at a speed of 3 lie
  // ahead, and half a second leaves it running.
  SWAT& soldier = Soldier({0, 0, 9}, 4);
  Run(0.5f);
  EXPECT_TRUE(soldier.IsMoving());
  EXPECT_TRUE(soldier.Animator()->GetBool(SWAT::IS_RUN));
  TD::LevelState::SetIsPaused(true);
  // The agent brakes as hard as it may, then stays.
  Run(0.5f);
  // Noted only after the braking, because the agent still slides a little once the pause begins.
  const Vector3 held = soldier.GetTransform().Position();
  Run(1);
  EXPECT_LT(glm::length(soldier.GetTransform().Position() - held), 0.01f);
  EXPECT_EQ(soldier.Animator()->Speed(), 0);
  Touch(soldier, Enemy::PLAYER_TAG);
  EXPECT_EQ(soldier.HP(), 1);
  Shoot(10);
  EXPECT_EQ(tower->Hp(), TD::Tower::MAX_HP);
  TD::LevelState::SetIsPaused(false);
  // Far longer than the rest of the way needs, so the soldier must have arrived and stopped.
  Run(6);
  EXPECT_FALSE(soldier.IsMoving());
  EXPECT_FALSE(soldier.Animator()->GetBool(SWAT::IS_RUN));
  EXPECT_EQ(soldier.Animator()->Speed(), 1);
  // The half unit allows for where the agent comes to rest around its stopping distance.
  EXPECT_LE(Flat(soldier.GetTransform().Position()), soldier.Distance() + 0.5f);
}

}  // namespace

// The monster's attacks on the monster a level builds ("[Monster]"), on flat ground with physics,
// steered through the scripted stick. Victims are small fixtures: an object with the victim's tag
// and a collider, or a destructible with the city's data; most enter a zone by the zone's own
// trigger call, so that a case controls exactly what is listed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/attacks/fire_attack.h"
#include "game/city/attacks/ice_attack.h"
#include "game/city/attacks/laser_shot.h"
#include "game/city/attacks/normal_attack.h"
#include "game/city/attacks/pasive_attack.h"
#include "game/city/attacks/pasive_attack_particle.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/progress/monsters_db.h"
#include "monster_world.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/content.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Game::Player::BaseCharacter;
using Game::Player::MonsterAttacks::NormalAttack;

// One frame. It is also the unit of the tolerances below, since a change can only be seen after a
// whole step.
constexpr float kStep = engine::testing::TestWorld::kDefaultFrameTime;
// These numbers are stored under "CurrentMonster" and choose the model that the prefab builds.
constexpr int kDragon = 0;  // melee and fire
// Melee alone, which makes it the plain default for Spawn.
constexpr int kGargoyle = 2;
constexpr int kGolem = 1;    // melee and a stone aura
constexpr int kYeti = 3;     // melee and ice
constexpr int kBlob = 7;     // an acid aura and an acid burst
constexpr int kCyclops = 9;  // melee and the laser

// Spawn must run before a test touches the pointers below. Tests that loop over cases build a new
// monster in the same world each time: they reset the statics and reload the saves first, and
// deactivate the old monster at the end of the pass so that it takes no part in the next.
class AttacksTest : public MonsterWorldTest {
 protected:
  void Spawn(int monster = kGargoyle) {
    // The monster's number has to be in the buffer before the monster is built.
    Core::Tools::BufferManager::Add("CurrentMonster", monster);
    engine::GameObject& controls = Prefab(Scenes::City::MONSTER_CONTROLS_PREFAB);
    auto* joystick = controls.GetComponentInChildren<engine::FloatingJoystick>(true);
    engine::GameObject& root = Prefab(Scenes::City::MONSTER_PREFAB);
    body = root.GetComponent<BaseCharacter>();
    rigidbody = root.GetComponent<engine::Rigidbody>();
    // The stick is handed over before the first step, so the body has it from its first frame.
    engine::SetFields(*body, {{"_joystick", joystick}});
    world.Step(1, kStep);
    // Read only after the step, when the model exists. The cast gives null when the controller is
    // absent or is not a NormalAttack.
    melee = dynamic_cast<NormalAttack*>(body->MonsterInfo()->normalAttackController.Get());
    // The Blob fights without arms.
    if (monster != kBlob) {
      ASSERT_NE(melee, nullptr);
      // A fatal failure here leaves Spawn only, not the test that called it.
      ASSERT_NO_FATAL_FAILURE(swing = Volume(*melee, "AttackCollider"));
    }
  }

  static engine::Collider* Volume(const engine::Component& attack, const char* name) {
    engine::Transform* volume = attack.GetTransform().Find(name);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. A missing child is recorded as a failure and gives null.
    EXPECT_NE(volume, nullptr) << name;
    return volume ? volume->GetGameObject().GetComponent<engine::Collider>() : nullptr;
  }

  // A victim far from the monster, so that only the zone's own call lists it.
  engine::Collider& Victim(const char* tag) {
    engine::GameObject& object = world.Create(tag);
    object.SetTag(tag);
    object.GetTransform().SetPosition({30, 0, 30});
    return object.AddComponent<engine::BoxCollider>();
  }
  // The two flags are separate because the attacks read different ones: the melee lists crashable
  // buildings and the fire lists burnable ones.
  engine::Collider& Building(bool crashable, bool burning) {
    engine::Collider& wall = Victim(Game::DestroyableObjects::DestroyableObject::TAG);
    engine::SetFields(
        wall.GetGameObject().AddComponent<Game::DestroyableObjects::DestroyableObject>(),
        {{"_isCrashableObject", crashable}, {"_isBurningObject", burning}});
    return wall;
  }

  // The animator's flag is up from the start of the wind-up, whereas IsAttacking turns true only
  // when an ordinary swing goes live. The timing tests rely on that difference.
  bool Swinging() const { return body->MonsterInfo()->animator->GetBool(NormalAttack::IS_ATTACK); }
  // Steps single frames until `done` holds or `seconds` of real time have passed; the real
  // seconds it took.
  float StepUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before the first step, so one that already holds gives 0. On a
    // timeout the result is about `seconds`, so a caller detects it by comparing with a smaller
    // bound, such as under 0.2 with a limit of 0.5.
    float waited = 0;
    while (!done() && waited < seconds) {
      world.Step(1, kStep);
      waited += kStep;
    }
    return waited;
  }

  BaseCharacter* body = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
  NormalAttack* melee = nullptr;
  engine::Collider* swing = nullptr;
};

TEST_F(AttacksTest, TheMeleeSearchesAfterThreeSecondsAndSwingsWithItsTimings) {
  Spawn();
  const float mass = rigidbody->Mass();
  // The victim stands far away and is listed by this direct call, so the search has a target
  // without any physics contact.
  melee->OnTriggerEnter(Victim("Stickmen"));
  EXPECT_FALSE(swing->IsEnabled()) << "off between swings";
  world.StepSeconds(2.9f, kStep);
  EXPECT_FALSE(Swinging());
  // 2.9 s have passed already, so the swing must start before 3.1 s.
  EXPECT_LT(StepUntil([&] { return Swinging(); }, 0.5f), 0.2f);
  // Wind-up, then the colliders live and the body heavy until 0.2 s before the swing's end.
  world.StepSeconds(0.15f, kStep);
  // 0.15 s into the swing: the flag is up but the wind-up of 0.2 s is not over.
  EXPECT_FALSE(melee->IsAttacking());
  EXPECT_FALSE(swing->IsEnabled());
  world.StepSeconds(0.1f, kStep);
  // About 0.25 s into the swing, just past the wind-up.
  EXPECT_TRUE(melee->IsAttacking());
  EXPECT_TRUE(swing->IsEnabled());
  EXPECT_FLOAT_EQ(rigidbody->Mass(), mass * NormalAttack::MASS_MULTIPLIER);
  world.StepSeconds(0.6f, kStep);
  // About 0.85 s into the swing: the collider went off at 0.8 s, but the swing lasts until 1 s.
  EXPECT_FALSE(swing->IsEnabled());
  EXPECT_TRUE(melee->IsAttacking());
  world.StepSeconds(0.2f, kStep);
  // About 1.05 s after the start, so flag, attack state and mass must all be back.
  EXPECT_FALSE(melee->IsAttacking());
  EXPECT_FALSE(Swinging());
  EXPECT_FLOAT_EQ(rigidbody->Mass(), mass);
  // 1.5 s of rest before the next swing.
  world.StepSeconds(1.4f, kStep);
  // About 2.45 s after the first swing began; the next is due at 2.5 s, which is 1 s of swing and
  // 1.5 s of rest.
  EXPECT_FALSE(Swinging());
  world.StepSeconds(0.2f, kStep);
  EXPECT_TRUE(Swinging());
}

TEST_F(AttacksTest, NoSwingWhileTheStickIsHeldAndOneWithinAQuarterSecondOfRelease) {
  Spawn();
  melee->OnTriggerEnter(Victim("Stickmen"));
  input->SetStick({1, 0});
  // Longer than the 3 s search, so the held stick is the only thing keeping the swing back.
  world.StepSeconds(5, kStep);
  EXPECT_FALSE(Swinging());
  input->SetStick({0, 0});
  // The quarter second is the longest wait between two decisions; two frames are allowed for
  // stepping.
  EXPECT_LE(StepUntil([&] { return Swinging(); }, 1), 0.25f + 2 * kStep);
  EXPECT_TRUE(Swinging());
}

TEST_F(AttacksTest, AForcedAttackDuringAWindUpGoesLiveOnceTwoTenthsAfterItsStart) {
  Spawn();
  melee->OnTriggerEnter(Victim("Stickmen"));
  StepUntil([&] { return Swinging(); }, 4);
  world.StepSeconds(0.1f, kStep);  // half-way through the wind-up
  ASSERT_FALSE(swing->IsEnabled());
  // Still the normal mass, as an ordinary wind-up does not raise it.
  const float mass = rigidbody->Mass();
  melee->StartForcedAttack();
  EXPECT_TRUE(melee->IsAttacking()) << "a forced swing attacks from its start";
  EXPECT_FLOAT_EQ(rigidbody->Mass(), mass * NormalAttack::MASS_MULTIPLIER);
  int wentLive = 0;
  float liveAt = -1;
  bool was = false;
  // Time starts at one frame because it is read after the step. The 2.4 s cover the whole forced
  // swing but end before 1 s of swing and 1.5 s of rest could lead to another.
  for (float t = kStep; t < 2.4f; t += kStep) {
    world.Step(1, kStep);
    if (swing->IsEnabled() && !was) {
      ++wentLive;
      if (liveAt < 0) liveAt = t;
    }
    was = swing->IsEnabled();
  }
  EXPECT_EQ(wentLive, 1);
  // The old wind-up had 0.1 s left. Had it kept running, the collider would go live at 0.1 s
  // instead of 0.2 s.
  EXPECT_NEAR(liveAt, 0.2f, kStep + 1e-4f);
  // A second raise without its own lowering would leave the body heavier than before.
  EXPECT_FLOAT_EQ(rigidbody->Mass(), mass) << "raised once, lowered once";
}

TEST_F(AttacksTest, TheMeleeWaitsRealTimeUnderSlowMotion) {
  Spawn();
  world.GetTime().SetTimeScale(0.35f);
  melee->OnTriggerEnter(Victim("Stickmen"));
  // On scaled time the 3 s search would last 3 / 0.35, about 8.6 s, and run into the limit of 4.
  EXPECT_LT(StepUntil([&] { return Swinging(); }, 4), 3.1f);
  // A scaled wind-up would need 0.2 / 0.35, about 0.57 s, so this bound tells the two clocks
  // apart.
  EXPECT_LE(StepUntil([&] { return swing->IsEnabled(); }, 1), 0.2f + kStep);
  EXPECT_LE(StepUntil([&] { return !Swinging(); }, 2), 0.8f + kStep);
}

TEST_F(AttacksTest, OnlyCrashableBuildingsAndVictimsEnterTheMeleeList) {
  Spawn();
  struct Case {
    const char* tag;
    bool crashable;
    bool listed;
  };
  for (const Case c :
       {Case{"Stickmen", false, true}, Case{"SWAT", false, true}, Case{"Enemy", false, true},
        Case{"Untagged", false, false}, Case{Scenes::City::DESTROYABLE_TAG, true, true},
        Case{Scenes::City::DESTROYABLE_TAG, false, false}}) {
    // One melee serves all the cases, so each must leave its list empty for the next.
    SCOPED_TRACE(c.tag);
    // The string_view compares the text; comparing the two char pointers would compare addresses.
    // Buildings are made burnable in both cases, which shows that burning alone does not get one
    // listed.
    engine::Collider& other = std::string_view(c.tag) == Scenes::City::DESTROYABLE_TAG
                                  ? Building(c.crashable, true)
                                  : Victim(c.tag);
    melee->OnTriggerEnter(other);
    EXPECT_EQ(!melee->Targets().Empty(), c.listed);
    // Called for refused colliders too, so leaving without having entered must do no harm.
    melee->OnTriggerExit(other);
    EXPECT_TRUE(melee->Targets().Empty()) << "leaving removes it";
  }
}

TEST_F(AttacksTest, ADestroyedTargetIsDroppedAtTheNextDecision) {
  Spawn();
  engine::Collider& stickman = Victim("Stickmen");
  melee->OnTriggerEnter(stickman);
  // No exit call follows, so the list itself has to notice that its target is gone.
  engine::Destroy(stickman.GetGameObject());
  // Runs past the 3 s search, so at least one decision has been made with the dead target.
  world.StepSeconds(3.5f, kStep);
  EXPECT_FALSE(Swinging());
  EXPECT_TRUE(melee->Targets().Empty());
}

TEST_F(AttacksTest, TheZoneHearsABuildingThroughThePhysicsAndTheMonsterSwingsAtIt) {
  Spawn();
  engine::Collider& wall = Building(true, false);
  // Moved from its far corner to just in front of the monster, so that real contact lists it
  // instead of a direct call.
  wall.GetGameObject().GetTransform().SetPosition({0, 0, 1.6f});
  auto& box = static_cast<engine::BoxCollider&>(wall);
  box.SetSize({3, 2, 0.5f});
  // Raised by half its height of 2, so the box stands on the ground and spans 0 to 2.
  box.SetCenter({0, 1, 0});
  auto& kinematic = wall.GetGameObject().AddComponent<engine::Rigidbody>();
  // A kinematic body is not moved by forces, so the wall stays put when the monster touches it.
  kinematic.SetIsKinematic(true);
  world.Step(3, kStep);
  EXPECT_FALSE(melee->Targets().DestroyableObjects().empty());
  EXPECT_LT(StepUntil([&] { return Swinging(); }, 4), 3.1f);
}

TEST_F(AttacksTest, StopAttackAndTheModelsStopEndTheSwingAndRemoveIt) {
  // Both ways of stopping must give the same result: the attack's own call and the model's.
  for (const bool byModel : {false, true}) {
    SCOPED_TRACE(byModel);
    engine::StaticReset::ResetAll();
    Core::Tools::Saves::SaveManager::Load();
    Spawn();
    // Taken before the forced attack, which makes the body heavy at once.
    const float mass = rigidbody->Mass();
    melee->OnTriggerEnter(Victim("Stickmen"));
    melee->StartForcedAttack();
    // Inside the live part of the swing, between 0.2 s and 0.8 s, so the stop has a live collider
    // and a raised mass to undo.
    world.StepSeconds(0.3f, kStep);
    ASSERT_TRUE(swing->IsEnabled());
    // Taken first: outside a frame the attack's object may already be gone once it stops.
    const engine::Handle<NormalAttack> gone(melee);
    if (byModel)
      body->MonsterInfo()->CallAttackStop();
    else
      melee->StopAttack();
    // Flag and mass are checked before any step: the stop must restore them itself, not a later
    // frame.
    EXPECT_FALSE(Swinging());
    EXPECT_FLOAT_EQ(rigidbody->Mass(), mass);
    // Removal may wait for the end of a frame, so the handle is read only after one.
    world.Step(1, kStep);
    EXPECT_EQ(gone.Get(), nullptr);
    body->GetGameObject().SetActive(false);
  }
}

TEST_F(AttacksTest, TheLevelsPauseHoldsTheSearch) {
  Spawn();
  melee->OnTriggerEnter(Victim("Stickmen"));
  Game::LevelManager::SetIsPaused(true);
  // Longer than the 3 s search, so without the pause a swing would have started.
  world.StepSeconds(4, kStep);
  EXPECT_FALSE(Swinging());
  Game::LevelManager::SetIsPaused(false);
  // Resuming does not start the search over: a fresh wait of 3 s would break this bound.
  EXPECT_LE(StepUntil([&] { return Swinging(); }, 1), 0.25f + 2 * kStep);
}

// ---- fire and ice ----

// The real seconds from one moment `volume` switches off to the next it switches on, and how
// long it then stays on; the stick held throughout.
bool EverOn(engine::testing::TestWorld& world, const engine::Collider& volume, float seconds) {
  // Looks after each frame and does not leave early, so the world moves on by the full `seconds`
  // even when the answer is known.
  bool on = false;
  for (float t = 0; t < seconds; t += kStep) {
    world.Step(1, kStep);
    on = on || volume.IsEnabled();
  }
  return on;
}

// Both are real seconds, counted in whole frames.
struct Burst {
  float rest, live;
};
// The first burst is thrown away, because the call may come in the middle of a rest or a flame.
// Its end gives a clean starting edge, from which one full rest and one full live time are
// measured.
Burst MeasureBurst(engine::testing::TestWorld& world, const engine::Collider& volume) {
  auto until = [&](bool on) {
    float t = 0;
    // Each wait gives up after about 5 s. The value returned then lies far outside the callers'
    // tolerances, so a volume that never switches fails the test instead of hanging it.
    while (volume.IsEnabled() != on && t < 5) {
      world.Step(1, kStep);
      t += kStep;
    }
    return t;
  };
  until(true);
  until(false);
  const float rest = until(true);
  return {rest, until(false)};
}

TEST_F(AttacksTest, TheFireBurstsAtOnceAtBuildingsAloneAndLaterAtPeopleOnRealTime) {
  struct Case {
    const char* victim;  // nullptr: a burnable building alone
    float timeScale;
    float rest;  // volume off to on again: the rest, the wait for people, the flame's 0.15 s
  };
  // A building alone gives 2.15 s and people give 1.65 s. The slow-motion rows expect the same
  // numbers because these waits ignore the time scale; scaled, 2.15 s would become about 6.1 s.
  for (const Case c : {Case{nullptr, 1, 2 + 0.15f}, Case{"Stickmen", 1, 1 + 0.5f + 0.15f},
                       Case{"SWAT", 1, 1 + 0.5f + 0.15f}, Case{nullptr, 0.35f, 2 + 0.15f},
                       Case{"Stickmen", 0.35f, 1 + 0.5f + 0.15f}}) {
    SCOPED_TRACE(::testing::Message() << (c.victim ? c.victim : "building") << " " << c.timeScale);
    engine::StaticReset::ResetAll();
    Core::Tools::Saves::SaveManager::Load();
    world.GetTime().SetTimeScale(c.timeScale);
    Spawn(kDragon);
    auto* fire =
        body->MonsterInfo()->GetComponentInChildren<Game::Player::MonsterAttacks::FireAttack>();
    ASSERT_NE(fire, nullptr);
    engine::Collider* volume = Volume(*fire, "Damage");
    EXPECT_EQ(volume->Tag(), "Fire");
    // The building is listed in the rows with people too, so these show that people in the zone
    // change the timing even beside a building.
    fire->OnTriggerEnter(Building(false, true));
    if (c.victim) fire->OnTriggerEnter(Victim(c.victim));
    // The fire breathes only while the stick is held.
    input->SetStick({1, 0});
    const Burst burst = MeasureBurst(world, *volume);
    EXPECT_NEAR(burst.rest, c.rest, 2 * kStep);
    EXPECT_NEAR(burst.live, 0.35f, 2 * kStep);
    body->GetGameObject().SetActive(false);
  }
}

TEST_F(AttacksTest, TheFireListsOnlyBurnableBuildingsAndWaitsForTheStick) {
  Spawn(kDragon);
  auto* fire =
      body->MonsterInfo()->GetComponentInChildren<Game::Player::MonsterAttacks::FireAttack>();
  // The reverse of the melee's rule: crashable but not burnable is refused.
  fire->OnTriggerEnter(Building(true, false));
  EXPECT_TRUE(fire->Targets().Empty());
  fire->OnTriggerEnter(Building(false, true));
  EXPECT_EQ(fire->Targets().DestroyableObjects().size(), 1u);
  engine::Collider* volume = Volume(*fire, "Damage");
  // Longer than the 2.15 s cycle for a building, so a burst would have been seen.
  EXPECT_FALSE(EverOn(world, *volume, 3)) << "no breath while the stick is released";
}

TEST_F(AttacksTest, TheIceBlastsPeopleOnlyWhileSteeringAndRestsOneToTwoSeconds) {
  Spawn(kYeti);
  auto* ice =
      body->MonsterInfo()->GetComponentInChildren<Game::Player::MonsterAttacks::IceAttack>();
  ASSERT_NE(ice, nullptr);
  engine::Collider* volume = Volume(*ice, "Damage");
  EXPECT_EQ(volume->Tag(), "Ice");
  ice->OnTriggerEnter(Building(true, true));
  EXPECT_TRUE(ice->Targets().Empty()) << "buildings do not freeze";
  input->SetStick({1, 0});
  // The stick is held but nobody is listed, so steering alone does not set it off.
  EXPECT_FALSE(EverOn(world, *volume, 1));

  input->SetStick({0, 0});
  ice->OnTriggerEnter(Victim("Stickmen"));
  // Now a victim is listed but the stick is free. With the check above, this shows that both are
  // needed.
  EXPECT_FALSE(EverOn(world, *volume, 3)) << "never with the stick released";

  input->SetStick({1, 0});
  world.GetTime().SetTimeScale(0.35f);
  // The rest varies from burst to burst, so several are measured. Under this slow motion a scaled
  // rest would last about 2.9 to 5.7 real seconds, so the range also proves real time.
  for (int i = 0; i < 4; ++i) {
    const Burst burst = MeasureBurst(world, *volume);
    EXPECT_GE(burst.rest, 1 - kStep);
    EXPECT_LE(burst.rest, 2 + kStep);
    EXPECT_NEAR(burst.live, 0.5f, 2 * kStep);
  }
}

TEST_F(AttacksTest, TheModelsStopEndsTheBreathsAndRemovesThem) {
  for (const int monster : {kDragon, kYeti}) {
    SCOPED_TRACE(monster);
    engine::StaticReset::ResetAll();
    Core::Tools::Saves::SaveManager::Load();
    Spawn(monster);
    engine::Transform* attack =
        body->MonsterInfo()->GetTransform().Find(monster == kDragon ? "FireAttack" : "IceAttack");
    ASSERT_NE(attack, nullptr);
    // The handle follows the whole object, since here the stop removes the object and not just the
    // attack component.
    engine::Handle<engine::GameObject> object(&attack->GetGameObject());
    body->MonsterInfo()->CallAttackStop();
    world.Step(1, kStep);
    EXPECT_EQ(object.Get(), nullptr);
    body->GetGameObject().SetActive(false);
  }
}

// ---- laser, aura and burst ----

using Game::Player::MonsterAttacks::LaserShot;
using Game::Player::MonsterAttacks::PasiveAttack;
using Game::Player::MonsterAttacks::PasiveAttackParticle;

TEST_F(AttacksTest, EachKindOfKitRigsItsModelWithItsAttacks) {
  struct Case {
    int monster;
    bool melee, fire, ice, laser, aura, burst;
  };
  // Each row lists the full kit, so an attack that should be absent is checked as well as one that
  // should be present.
  for (const Case c : {Case{kGargoyle, true, false, false, false, false, false},
                       Case{kDragon, true, true, false, false, false, false},
                       Case{kYeti, true, false, true, false, false, false},
                       Case{kCyclops, true, false, false, true, false, false},
                       Case{kGolem, true, false, false, false, true, false},
                       Case{kBlob, false, false, false, false, true, true}}) {
    SCOPED_TRACE(c.monster);
    engine::StaticReset::ResetAll();
    Core::Tools::Saves::SaveManager::Load();
    Core::Tools::BufferManager::Add("CurrentMonster", c.monster);
    engine::GameObject& root = Prefab(Scenes::City::MONSTER_PREFAB);
    // The model is read only after a first frame, as in Spawn. No controls are built, because
    // nothing here steers.
    world.Step(1, kStep);
    const Game::Player::MonsterInfo* model = root.GetComponent<BaseCharacter>()->MonsterInfo();
    EXPECT_EQ(model->normalAttackController.Get() != nullptr, c.melee);
    using namespace Game::Player::MonsterAttacks;
    EXPECT_EQ(model->GetComponentInChildren<FireAttack>() != nullptr, c.fire);
    EXPECT_EQ(model->GetComponentInChildren<IceAttack>() != nullptr, c.ice);
    EXPECT_EQ(model->GetComponentInChildren<LaserShot>() != nullptr, c.laser);
    EXPECT_EQ(model->GetComponentInChildren<PasiveAttack>() != nullptr, c.aura);
    EXPECT_EQ(model->GetComponentInChildren<PasiveAttackParticle>() != nullptr, c.burst);
    root.SetActive(false);
  }
}

// The laser's, the aura's and the burst's waits count scaled time: under slow motion they take
// longer in real seconds.
TEST_F(AttacksTest, TheLaserAuraAndBurstWaitScaledTime) {
  struct Case {
    int monster;
    const char* what;
    float scaledWait;
  };
  // The normal speed gives the plain wait and the slow one shows that it stretches: the burst's
  // 1.6 s become about 4.6 real seconds.
  for (const float timeScale : {1.0f, 0.35f})
    for (const Case c :
         {Case{kCyclops, "laser", LaserShot::START_DELAY},
          Case{kGolem, "aura", PasiveAttack::START_DELAY}, Case{kBlob, "burst", 1.6f}}) {
      SCOPED_TRACE(::testing::Message() << c.what << " " << timeScale);
      engine::StaticReset::ResetAll();
      Core::Tools::Saves::SaveManager::Load();
      world.GetTime().SetTimeScale(timeScale);
      Spawn(c.monster);
      Game::Player::MonsterInfo& model = *body->MonsterInfo();
      // Each kind shows its start differently: laser and aura by their animator being switched on,
      // the burst by its particles playing. The lambdas hold a reference to the model and are used
      // only within this pass.
      std::function<bool()> started;
      if (c.monster == kCyclops) {
        started = [&model] {
          return model.GetComponentInChildren<LaserShot>()
              ->GetGameObject()
              .GetComponent<engine::Animator>()
              ->IsEnabled();
        };
      } else if (c.monster == kGolem) {
        started = [&model] {
          return model.GetComponentInChildren<PasiveAttack>()
              ->GetGameObject()
              .GetComponent<engine::Animator>()
              ->IsEnabled();
        };
      } else {
        started = [&model] {
          return model.GetTransform()
              .Find("PasiveAttackParticle")
              ->GetGameObject()
              .GetComponent<engine::ParticleSystem>()
              ->IsPlaying();
        };
      }
      // If it had started already, StepUntil would return 0 and the measured wait would mean
      // nothing.
      EXPECT_FALSE(started());
      const float waited = StepUntil(started, 10);
      // Spawn has already stepped one frame, which the tolerance of two frames absorbs.
      EXPECT_NEAR(waited, c.scaledWait / timeScale, 2 * kStep);
      body->GetGameObject().SetActive(false);
    }
}

TEST_F(AttacksTest, ALaserShotLeavesTheBeamWhereItWasFiredAndLinksBackAtItsEnd) {
  Spawn(kCyclops);
  LaserShot* laser = body->MonsterInfo()->GetComponentInChildren<LaserShot>();
  ASSERT_NE(laser, nullptr);
  // Kept before the shot, because the laser has no parent while it is out.
  engine::Transform* mount = laser->GetTransform().Parent();
  engine::Collider* beam = Volume(*laser, "Beam");
  EXPECT_EQ(beam->Tag(), "Fire");
  EXPECT_FALSE(beam->IsEnabled());
  // Steering makes the monster walk away, without which a beam left behind could not be told from
  // one that is carried along.
  input->SetStick({1, 0});
  EXPECT_LT(StepUntil([&] { return !laser->IsLinked(); }, 6), 5.0f);
  EXPECT_TRUE(beam->IsEnabled()) << "the beam burns while it is out";
  EXPECT_EQ(laser->GetTransform().Parent(), nullptr);
  const Vector3 firedAt = laser->GetTransform().Position();
  world.StepSeconds(0.5f, kStep);
  EXPECT_GT(glm::length(mount->Position() - firedAt), 0.1f) << "the monster walked on";
  // The mount has moved but the beam has not, so it really is detached in the world.
  EXPECT_LT(glm::length(laser->GetTransform().Position() - firedAt), 1e-4f);
  EXPECT_LT(StepUntil([&] { return laser->IsLinked(); }, 2), 1.0f);
  EXPECT_FALSE(beam->IsEnabled());
  EXPECT_EQ(laser->GetTransform().Parent(), mount);
  // Linking back must restore the local place as well as the parent, or the beam would drift a
  // little with each shot.
  EXPECT_LT(glm::length(laser->GetTransform().LocalPosition()), 1e-5f);
  // Adding 360 before the remainder makes equal angles compare equal: -90 and 270 both give 270.
  EXPECT_NEAR(std::fmod(laser->GetTransform().LocalEulerAngles().y + 360, 360.0f), 270, 0.01f);
}

TEST_F(AttacksTest, TheModelsStopFinishesTheLaserEvenMidShot) {
  Spawn(kCyclops);
  LaserShot* laser = body->MonsterInfo()->GetComponentInChildren<LaserShot>();
  engine::Collider* beam = Volume(*laser, "Beam");
  StepUntil([&] { return !laser->IsLinked(); }, 6);
  // The wait above drops its result, so this makes sure that the stop really comes in the middle
  // of a shot.
  ASSERT_FALSE(laser->IsLinked());
  body->MonsterInfo()->CallAttackStop();
  world.StepSeconds(0.1f, kStep);
  EXPECT_TRUE(
      laser->GetGameObject().GetComponent<engine::Animator>()->GetBool(LaserShot::IS_FINISHED));
  // The stop must bring the laser home itself, well before the shot would have ended.
  EXPECT_TRUE(laser->IsLinked());
  EXPECT_FALSE(beam->IsEnabled());
  // The first shot takes less than 5 s to come, so this is long enough for another to show.
  world.StepSeconds(5, kStep);
  EXPECT_TRUE(laser->IsLinked()) << "no shot after the stop";
}

TEST_F(AttacksTest, TheAuraWakesItsVolumeAndTheStopRemovesIt) {
  for (const auto& [monster, tag] : {std::pair{kGolem, "Stone"}, std::pair{kBlob, "Acid"}}) {
    SCOPED_TRACE(tag);
    engine::StaticReset::ResetAll();
    Core::Tools::Saves::SaveManager::Load();
    Spawn(monster);
    // A handle, because the component is destroyed during the test and must be seen to go.
    const engine::Handle<PasiveAttack> aura(
        body->MonsterInfo()->GetComponentInChildren<PasiveAttack>());
    ASSERT_NE(aura.Get(), nullptr);
    engine::Collider* volume = Volume(*aura.Get(), "Volume");
    // Fetched before the stop, since the aura can no longer be asked for its object afterwards.
    // The object and its animator stay.
    auto* animator = aura->GetGameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(volume->Tag(), tag);
    EXPECT_FALSE(volume->IsEnabled());
    world.StepSeconds(2.5f, kStep);
    EXPECT_TRUE(volume->IsEnabled());
    // One sample of the world scale, compared with another a second later to show that the size is
    // animated.
    const float pulse = volume->GetTransform().LossyScale().x;
    world.StepSeconds(1, kStep);
    EXPECT_NE(volume->GetTransform().LossyScale().x, pulse) << "the volume breathes";
    body->MonsterInfo()->CallAttackStop();
    world.StepSeconds(0.5f, kStep);
    EXPECT_EQ(aura.Get(), nullptr) << "the aura's component goes";
    EXPECT_TRUE(animator->GetBool(PasiveAttack::IS_FINISHED));
    EXPECT_FALSE(volume->IsEnabled());
    body->GetGameObject().SetActive(false);
  }
}

TEST_F(AttacksTest, TheBurstRepeatsEveryTimerAndStopsOnTheModelsStop) {
  Spawn(kBlob);
  engine::Transform* object = body->MonsterInfo()->GetTransform().Find("PasiveAttackParticle");
  ASSERT_NE(object, nullptr);
  // The tag sits on the object that emits the particles.
  EXPECT_EQ(object->GetGameObject().Tag(), "Player") << "its particles hit as the monster does";
  auto* effect = object->GetGameObject().GetComponent<engine::ParticleSystem>();
  int plays = 0;
  bool was = false;
  for (float t = 0; t < 5; t += kStep) {
    world.Step(1, kStep);
    const bool emitting = effect->IsEmitting();
    // Counts changes from silent to emitting, so a burst that lasts several frames counts once.
    if (emitting && !was) ++plays;
    was = emitting;
  }
  // The next burst would come at 6.4 s, outside the 5 s watched.
  EXPECT_EQ(plays, 3) << "at 1.6 s, 3.2 s and 4.8 s";
  // Only the component is removed by the stop; the effect beside it stays and is still read below.
  const engine::Handle<PasiveAttackParticle> burst(
      object->GetGameObject().GetComponent<PasiveAttackParticle>());
  body->MonsterInfo()->CallAttackStop();
  world.Step(1, kStep);
  EXPECT_EQ(burst.Get(), nullptr);
  EXPECT_FALSE(effect->IsEmitting());
  // Reaches about 7 s in all, past the burst that was due at 6.4 s.
  world.StepSeconds(2, kStep);
  EXPECT_FALSE(effect->IsEmitting()) << "no burst after the stop";
}

}  // namespace

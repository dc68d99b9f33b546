// The player's monster as a level builds it ("[Monster]" and "[MonsterControls]"), on flat
// ground with physics, steered through the scripted stick; the camera and the see-through line
// on a camera of their own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/device/headless_device.h"
#include "engine/physics/collider.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/player/base_character.h"
#include "game/city/player/boosters_controller.h"
#include "game/city/player/main_camera.h"
#include "game/city/player/melee_attack.h"
#include "game/city/player/see_through.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/progress/monsters_db.h"
#include "game/tower_defence/td_level_state.h"
#include "game/ui/progress_bar.h"
#include "monster_world.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/content.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Game::Player::BaseCharacter;
using Game::Player::BoostersController;

// Tests advance by whole steps of this length, so an expected ramp can be written as a number of
// steps times kStep.
constexpr float kStep = engine::testing::TestWorld::kDefaultFrameTime;
// Catalogue positions with the numbers the cases need.
constexpr int kGargoyle = 2;  // baseSize 1.5, baseSpeed 2.1
constexpr int kMushroom = 11;

// A swing that only counts the forced ones.
class CountingMelee : public Game::Player::MeleeAttack {
 public:
  bool IsAttacking() const override { return attacking; }
  float SpeedDecreaserWhenAttack() const override { return 2; }
  // Only counts and leaves attacking unchanged, so to the body no swing follows a forced attack
  // and the stuck time can build up again at once.
  void StartForcedAttack() override { ++forced; }
  bool attacking = false;
  int forced = 0;
};

class MonsterTest : public MonsterWorldTest {
 protected:
  MonsterTest() { device = world.GetWorld().Get<engine::HeadlessDevice>(); }

  // The monster of the catalogue position, alive and first run; with a progress bar of
  // `elements` registered objects unless there is none (as in the tower-defence level).
  void Spawn(int monster, bool withBar = true, int elements = 2) {
    // Stored before the monster is built, since this entry decides which model is switched on.
    Core::Tools::BufferManager::Add("CurrentMonster", monster);
    if (withBar) {
      bar = &world.CreateWith<UI::ProgressBar>("Bar");
      for (int i = 0; i < elements; ++i) {
        targets.push_back(&world.Create("Target " + std::to_string(i)));
        UI::ProgressBar::AddElement(*targets.back(), true);
      }
    }
    // The controls come first because the monster needs their joystick. Both references are filled
    // in before the step, so the components have them when they first run. Without a bar the
    // reference is null.
    engine::GameObject& controls = Prefab(Scenes::City::MONSTER_CONTROLS_PREFAB);
    joystick = controls.GetComponentInChildren<engine::FloatingJoystick>(true);
    engine::GameObject& root = Prefab(Scenes::City::MONSTER_PREFAB);
    body = root.GetComponent<BaseCharacter>();
    boosters = root.GetComponent<BoostersController>();
    engine::SetFields(*body, {{"_joystick", joystick}});
    engine::SetFields(*boosters, {{"_progressBar", bar}});
    world.Step(1, kStep);
  }

  // Steps of steering (the stick reaches the joystick in the frame after it is set).
  void Steer(const Vector2& stick, int steps) {
    input->SetStick(stick);
    // Because of that delay, Steer with 2 steps gives exactly one step of movement under the new
    // stick.
    world.Step(steps, kStep);
  }
  // The x axis stands for all three, the monster being scaled evenly.
  float Scale() const { return body->GetTransform().LocalScale().x; }
  // A pick-up put where the monster stands; the physics step after next delivers the touch.
  void PickUp(const char* prefab) {
    Prefab(prefab).GetTransform().SetPosition(body->GetTransform().Position());
  }

  // None of these pointers owns its object. Spawn sets them anew but appends to targets, so a test
  // that spawns twice has to clear that list itself.
  engine::HeadlessDevice* device = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  UI::ProgressBar* bar = nullptr;
  std::vector<engine::GameObject*> targets;
  BaseCharacter* body = nullptr;
  BoostersController* boosters = nullptr;
};

TEST_F(MonsterTest, TheStoredMonsterIsTheOneModelSwitchedOn) {
  Spawn(kMushroom);
  ASSERT_NE(body->MonsterInfo(), nullptr);
  EXPECT_EQ(body->MonsterInfo()->GetGameObject().Name(), "[Mushroom]");
  const auto& monsters = MonstersDB::Current().monsters();
  int active = 0;
  for (const auto& monster : monsters) {
    engine::Transform* model = body->GetTransform().Find(monster.model);
    ASSERT_NE(model, nullptr) << monster.model;
    active += model->GetGameObject().ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(active, 1);
}

TEST_F(MonsterTest, SteeringAcceleratesOverHalfASecondAndReleaseStopsAtOnce) {
  Spawn(kGargoyle);
  const float full = body->Speed();
  ASSERT_GT(full, 0);
  Steer({1, 0}, 2);  // the stick arrives, then the first steering step
  const float first = body->CurrentSpeed();
  // The speed rises in a straight line and reaches full after 0.5 s, so one step adds full * kStep
  // / 0.5.
  EXPECT_NEAR(first, full * kStep / 0.5f, 1e-4f);
  world.Step(15, kStep);
  EXPECT_NEAR(body->CurrentSpeed(), full * 16 * kStep / 0.5f, 1e-3f);
  world.Step(16, kStep);
  // 1 + 15 + 16 = 32 steps have passed. The ramp ends at full speed and does not go beyond it.
  EXPECT_FLOAT_EQ(body->CurrentSpeed(), full);
  EXPECT_TRUE(body->MonsterInfo()->animator->GetBool("IsRun"));
  EXPECT_GT(body->GetTransform().Position().x, 0.3f);
  // Turning toward +x (yaw 90): each step restarts the half-second turn from where it is, so the
  // monster closes most of the angle in half a second and never overshoots.
  const float yaw = body->GetTransform().EulerAngles().y;
  EXPECT_GT(yaw, 70);
  EXPECT_LE(yaw, 90.01f);

  // The first of the two steps still sees the old stick, and the second brings the speed to 0
  // without a ramp.
  Steer({0, 0}, 2);
  EXPECT_EQ(body->CurrentSpeed(), 0);
  EXPECT_FALSE(body->MonsterInfo()->animator->GetBool("IsRun"));
  const Vector3 stopped = body->GetTransform().Position();
  world.Step(5, kStep);
  EXPECT_LT(glm::length(body->GetTransform().Position() - stopped), 1e-3f);

  Steer({0, 1}, 2);  // from rest again
  // The ramp starts from 0 again and does not resume the speed from before the release.
  EXPECT_NEAR(body->CurrentSpeed(), full * kStep / 0.5f, 1e-4f);
}

TEST_F(MonsterTest, ADeflectionBelowAHundredthIsNoInput) {
  Spawn(kGargoyle);
  // With the joystick's own dead zone at 0 the tiny deflection reaches the body, so it is the
  // body's threshold that is tested.
  joystick->SetDeadZone(0);
  // The stick's length is about 0.0127, above a hundredth, yet nothing moves: each axis is
  // compared by itself.
  Steer({0.009f, -0.009f}, 10);
  // IsMoving stays true at a speed of 0, so it does not tell whether the monster is being steered.
  EXPECT_TRUE(body->IsMoving());
  EXPECT_EQ(body->CurrentSpeed(), 0);
  Steer({0.011f, 0}, 2);
  EXPECT_GT(body->CurrentSpeed(), 0);
}

TEST_F(MonsterTest, HalfASecondAgainstAWallMakesExactlyOneForcedAttack) {
  Spawn(kGargoyle);
  auto& melee = world.CreateWith<CountingMelee>("Melee");
  body->MonsterInfo()->normalAttackController = &melee;
  auto& wall = world.Create("Wall").AddComponent<engine::BoxCollider>();
  wall.SetSize({1, 4, 10});
  // Half the wall's width is added to the 0.45 of the body's side, which puts the wall's near face
  // exactly there.
  wall.SetCenter({0.45f + 0.5f, 2, 0});  // touching the body's right side
  // Two steps of steering make one stuck step, and the 30 that follow make 31.
  Steer({1, 0}, 2);
  world.Step(30, kStep);  // 31 stuck steps: not yet half a second
  EXPECT_EQ(melee.forced, 0);
  world.Step(2, kStep);
  EXPECT_EQ(melee.forced, 1);
  EXPECT_FALSE(body->MonsterInfo()->animator->GetBool("IsRun"));
  // At most 29 steps have passed since the attack. If the stuck time were not cleared, a second
  // one would have come by now.
  world.Step(28, kStep);
  EXPECT_EQ(melee.forced, 1) << "the stuck time starts again from 0";
  world.Step(4, kStep);
  EXPECT_EQ(melee.forced, 2);

  // While it swings, the body moves at the swing's reduced speed and counts nothing stuck.
  melee.attacking = true;
  // Nearly twice the half second at full count, so without the swing at least one more attack
  // would be due.
  world.Step(60, kStep);
  EXPECT_EQ(melee.forced, 2);
}

TEST_F(MonsterTest, StopFreezesTheBodyForGoodAndTheTowerDefencePauseHaltsIt) {
  Spawn(kGargoyle);
  Steer({1, 0}, 10);
  TD::LevelState::SetIsPaused(true);
  world.Step(1, kStep);
  EXPECT_EQ(body->CurrentSpeed(), 0);
  TD::LevelState::SetIsPaused(false);
  // The stick is still held from before the pause, so one step is enough to start moving again.
  world.Step(1, kStep);
  EXPECT_GT(body->CurrentSpeed(), 0);
  body->Stop();
  const Vector3 at = body->GetTransform().Position();
  // The stick still points sideways during these steps, so it is Stop that holds the body and not
  // a lack of input.
  world.Step(20, kStep);
  EXPECT_LT(glm::length(body->GetTransform().Position() - at), 1e-3f);
  EXPECT_FALSE(body->MonsterInfo()->animator->GetBool("IsRun"));
}

// ---- boosters ----

TEST_F(MonsterTest, StartScaleAndSizeFollowTheCatalogueAndTheDestruction) {
  struct Case {
    bool withBar;
    int destroyed;  // of 2 registered objects
    float baseSize;
    float scale;
  };
  // Gargoyle: CurrentBaseSize 1.5 at level 1, baseSize 1.5, CurrentBaseSpeed 2.1.
  for (const Case c : {Case{true, 0, 1.5f, 1.0f}, Case{false, 0, 2.0f, 2.0f / 1.5f},
                       Case{true, 1, 2.5f, 2.5f / 1.5f}}) {
    SCOPED_TRACE(::testing::Message() << c.withBar << " " << c.destroyed);
    // All cases share one world, so the static state, registered objects included, is cleared for
    // each. The saves are loaded again after the reset and before the next monster is built.
    engine::StaticReset::ResetAll();
    Core::Tools::Saves::SaveManager::Load();
    targets.clear();
    bar = nullptr;
    Spawn(kGargoyle, c.withBar);
    // No step runs between this call and the checks, so size, speed and scale have to follow
    // within it.
    for (int i = 0; i < c.destroyed; ++i) UI::ProgressBar::CompleteElement(*targets[i], true);
    EXPECT_NEAR(body->Size(), c.baseSize, 1e-5f);
    // Half the objects destroyed brings the size from 1.5 to 2.5, which gives a speed of 2.1 *
    // (2.5 / 5 + 1) = 3.15.
    EXPECT_NEAR(body->Speed(), 2.1f * (c.baseSize / 5 + 1), 1e-5f);
    EXPECT_NEAR(Scale(), c.scale, 1e-5f);
    // The old monster stays in the world, so it is switched off before the next one is spawned.
    body->GetGameObject().SetActive(false);
  }
}

TEST_F(MonsterTest, AGrowthBoosterLastsTwoAndAHalfSecondsAndTheScaleSettlesAfter) {
  Spawn(kGargoyle);
  PickUp(Scenes::City::GROW_BOOSTER_PREFAB);
  world.Step(2, kStep);
  EXPECT_TRUE(boosters->IsUsingGrowBoost());
  EXPECT_NEAR(body->Size(), 1.5f * 1.35f, 1e-5f);
  world.StepSeconds(0.4f, kStep);
  EXPECT_NEAR(Scale(), 1.35f, 1e-4f);
  world.StepSeconds(2.0f, kStep);  // 2.43 s after the pick-up
  EXPECT_NEAR(body->Size(), 1.5f * 1.35f, 1e-5f);
  // This passes the 2.5 s mark. The size drops back at once, while the visible scale needs its own
  // time to shrink.
  world.StepSeconds(0.12f, kStep);
  EXPECT_NEAR(body->Size(), 1.5f, 1e-5f);
  EXPECT_GT(Scale(), 1.01f) << "the scale takes 0.3 s more";
  world.StepSeconds(0.35f, kStep);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(MonsterTest, TheMushroomShrinksAndSpeedsUpOnAGrowthBoosterYetItsSizeGrows) {
  Spawn(kMushroom);
  const float base = body->Size();
  const float scale = Scale();
  PickUp(Scenes::City::GROW_BOOSTER_PREFAB);
  world.StepSeconds(0.6f, kStep);
  // The model shrinks by the same 0.35 by which its speed and its size in the rules grow, so Size
  // cannot be read from the transform.
  EXPECT_NEAR(Scale(), scale * 0.65f, 1e-4f);
  EXPECT_NEAR(boosters->CurrentSpeedBoost(), 1.35f, 1e-4f);
  EXPECT_NEAR(body->Size(), base * 1.35f, 1e-5f);
}

TEST_F(MonsterTest, EightShieldsSlowTheMonsterToSixTenthsAndANinthAddsNothing) {
  Spawn(kGargoyle);
  const float speed = body->Speed();
  // Each full step adds 0.05, so eight reach 0.4 and the ninth is refused.
  for (int i = 0; i < 9; ++i) boosters->AddFreezeDebuf(false);
  EXPECT_NEAR(boosters->CurrentFreezeDebuf(), 0.4f, 1e-5f);
  EXPECT_NEAR(body->Speed(), speed * 0.6f, 1e-4f);
  // One wait clears all the steps, since none of them lasts longer than about a second.
  world.StepSeconds(1.05f, kStep);
  EXPECT_NEAR(boosters->CurrentFreezeDebuf(), 0, 1e-5f);

  // Half steps let the last whole step carry the total past 0.4, to at most 0.45.
  boosters->AddFreezeDebuf(true);
  for (int i = 0; i < 9; ++i) boosters->AddFreezeDebuf(false);
  // The half step gives 0.025 and seven full ones bring it to 0.375, still below 0.4, so the
  // eighth is accepted and makes 0.425. The ninth then finds the limit passed.
  EXPECT_NEAR(boosters->CurrentFreezeDebuf(), 0.425f, 1e-5f);
}

TEST_F(MonsterTest, ASecondSpeedBoosterRestartsTheBoostFromItsOwnPickUp) {
  Spawn(kGargoyle);
  PickUp(Scenes::City::SPEED_BOOSTER_PREFAB);
  world.StepSeconds(0.2f, kStep);
  EXPECT_EQ(boosters->CurrentSpeedBoost(), 1) << "0.2 s of real time first";
  world.StepSeconds(0.6f, kStep);
  EXPECT_NEAR(boosters->CurrentSpeedBoost(), 1.35f, 1e-4f);
  world.StepSeconds(1.0f, kStep);
  PickUp(Scenes::City::SPEED_BOOSTER_PREFAB);  // 1.8 s after the first
  world.StepSeconds(0.3f, kStep);
  const float restarted = boosters->CurrentSpeedBoost();
  // Only 0.3 s after the second pick-up the boost is still climbing. Had the first one simply gone
  // on, it would read 1.35.
  EXPECT_GT(restarted, 1);
  EXPECT_LT(restarted, 1.3f);
  // Now 2.3 s after the second pick-up and 4.1 s after the first.
  world.StepSeconds(2.0f, kStep);  // past the first boost's end, within the second's
  EXPECT_NEAR(boosters->CurrentSpeedBoost(), 1.35f, 1e-4f);
  world.StepSeconds(1.2f, kStep);
  EXPECT_NEAR(boosters->CurrentSpeedBoost(), 1, 1e-4f);
}

// ---- camera ----

class CameraTest : public MonsterTest {
 protected:
  Game::Player::MainCamera& Camera(const Vector3& at) {
    engine::GameObject& object = world.Create("Camera");
    object.GetTransform().SetPosition(at);
    return object.AddComponent<Game::Player::MainCamera>();
  }
};

TEST_F(CameraTest, TheGoalRisesWithTheScaleInsideTheBox) {
  struct Case {
    float scale;
    Vector3 target;
    Vector3 max;
    Vector3 goal;
  };
  const Vector3 roomy{50, 50, 50};
  // The goal is 8 above the target at scale 1 and 3 higher for one more unit of scale, always 7
  // behind. In the last case that would be (3, 11, 13), which the box cuts to (3, 8, 12).
  for (const Case& c :
       {Case{1, {0, 0, 0}, roomy, {0, 8, -7}}, Case{2, {0, 0, 0}, roomy, {0, 11, -7}},
        Case{2, {3, 0, 20}, {12, 8, 12}, {3, 8, 12}}}) {
    auto& camera = Camera({0, 0, 0});
    engine::SetFields(camera, {{"_maxAreaPoint", c.max}});
    EXPECT_LT(glm::length(camera.Goal(c.target, c.scale) - c.goal), 1e-5f) << c.scale;
  }
}

TEST_F(CameraTest, TheCameraClosesOnItsGoalAndShakesForASecond) {
  engine::GameObject& target = world.Create("Target");
  target.GetTransform().SetLocalScale(Vector3(2));
  auto& camera = Camera({0, 0, 0});
  engine::SetFields(camera, {{"_target", target}, {"_maxAreaPoint", Vector3(50)}});
  // Sideways it closes a fifth of the gap each step, upwards about a twentieth.
  world.Step(15, kStep);
  // After 15 steps about 7 * 0.8^15 = 0.25 of the sideways gap is left, just within the tolerance.
  EXPECT_NEAR(camera.GetTransform().Position().z, -7, 0.3f);
  // The height closes far more slowly and is at about 11 * (1 - 0.95^15) = 5.9 by now.
  EXPECT_LT(camera.GetTransform().Position().y, 7);
  world.Step(200, kStep);
  EXPECT_LT(glm::length(camera.GetTransform().Position() - Vector3(0, 11, -7)), 0.01f);

  device->SetMobile(true);
  camera.Shake(1, 0.7f);
  EXPECT_EQ(device->Vibrations().size(), 1u);
  world.Step(30, kStep);
  EXPECT_GT(glm::length(camera.GetTransform().Position() - Vector3(0, 11, -7)), 1e-4f);
  // About half a second into the shake the vibration must still be running. The next wait goes
  // just past the full second, when it is cancelled once.
  EXPECT_EQ(device->Cancellations(), 0);
  world.StepSeconds(0.55f, kStep);
  EXPECT_EQ(device->Cancellations(), 1);
  world.Step(200, kStep);
  EXPECT_LT(glm::length(camera.GetTransform().Position() - Vector3(0, 11, -7)), 0.01f);

  Core::Tools::Saves::SaveManager::SetBool("Vibro", false);
  camera.Shake(1, 0.7f);
  // The count is still the one from the first shake, so the second call asked for no vibration.
  EXPECT_EQ(device->Vibrations().size(), 1u) << "the player's switch is off";
}

TEST_F(CameraTest, ABuildingOnTheLineTurnsSeeThroughAndBackTheStepItLeaves) {
  Spawn(kGargoyle);
  engine::GameObject& eye = world.Create("Eye");
  eye.GetTransform().SetPosition({0, 10, -10});
  eye.AddComponent<Game::Player::SeeThrough>();
  engine::GameObject& building = world.Create("Building");
  // Halfway between the eye at (0, 10, -10) and the monster at the origin, so the box sits on the
  // line between them.
  building.GetTransform().SetPosition({0, 5, -5});
  building.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  auto& renderer = building.AddComponent<engine::MeshRenderer>();
  const engine::MaterialPtr shared = engine::Material::Create(engine::Color::White());
  renderer.SetSharedMaterials({shared});
  world.Step(2, kStep);

  // The renderer now holds a material of its own, so the changes for transparency do not reach
  // other users of the shared one.
  const engine::MaterialPtr own = renderer.SharedMaterial();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->RenderQueue(), engine::render_queue::kTransparent);
  EXPECT_FLOAT_EQ(own->Alpha(), 0.5f);
  EXPECT_EQ(own->GetInt("_ZWrite"), 0);
  EXPECT_TRUE(own->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FLOAT_EQ(shared->Alpha(), 1) << "other buildings of the colour stay as they are";
  const auto version = own->Version();
  world.Step(5, kStep);
  // An unchanged version shows that the material is altered on entering the line and not rewritten
  // in every step.
  EXPECT_EQ(own->Version(), version) << "staying on the line touches nothing";

  building.GetTransform().SetPosition({20, 5, -5});
  world.Step(2, kStep);
  // Queue, alpha and depth writing are all checked, because a building left with any one of them
  // changed would still be drawn differently from the others.
  EXPECT_EQ(renderer.SharedMaterial()->RenderQueue(), engine::render_queue::kGeometry);
  EXPECT_FLOAT_EQ(renderer.SharedMaterial()->Alpha(), 1);
  EXPECT_EQ(renderer.SharedMaterial()->GetInt("_ZWrite"), 1);
}

}  // namespace

/*
 * Creates the two ending stages under the level object and wires them to the interface. Each stage
 * is an object with its animation component, marker children that give positions and camera views,
 * and fields filled in by name. The defeat stage also has an animator: triggers set the officer
 * moving, and cues call FailAnimation for the strike, the swing and the closing panel, which works
 * only while both components share one object. The interface must be built first, because its
 * parts are looked up here.
 */
#include "scenes/city_ui/end_sequences.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/progress_bar.h"
#include "scenes/art/effects.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/city_art.h"
#include "scenes/city/model_builder.h"

namespace Scenes::CityUi {

using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Game::Player::FailAnimation;

namespace {

struct FailStageControllers {};
struct OfficerModels {};

// The officer's moves: he waits out of sight, runs up on "OnStart", bobs ready, and on "OnAttack"
// the monster swings, he leaps aside and the panel follows.
constexpr float kStrike = 0.25f, kSwing = 0.5f, kFinish = 2.0f, kAttackLength = 2.2f;

std::shared_ptr<const AnimatorController> FailStageController() {
  return Art::Once<FailStageControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(FailAnimation::ON_START);
    c->AddTrigger(FailAnimation::ON_ATTACK);
    const auto call = [](void (FailAnimation::*cue)()) {
      return [cue](GameObject& stage, const engine::AnimationCue&) {
        if (auto* fail = stage.GetComponent<FailAnimation>()) (fail->*cue)();
      };
    };
    const auto still = [](float x, float y, float z) {
      return engine::AnimationTrack::Position(Art::Through({{0, x}, {0.1f, x}}),
                                              Art::Through({{0, y}, {0.1f, y}}),
                                              Art::Through({{0, z}, {0.1f, z}}))
          .At("Hero/Figure");
    };
    c->AddState("Wait", 0.1f, true)
        .AddTrack(Art::ScaleThrough({{0, 0}, {0.1f, 0}}).At("Hero/Figure"));
    c->AddState("Enter", 0.6f)
        .AddTrack(Art::ScaleThrough({{0, 0}, {0.4f, 1.1f}, {0.6f, 1}}).At("Hero/Figure"))
        .AddTrack(engine::AnimationTrack::Position(Art::Through({{0, 0}, {0.6f, 0}}),
                                                   Art::Through({{0, 0}, {0.6f, 0}}),
                                                   Art::Through({{0, 3}, {0.6f, 0}}))
                      .At("Hero/Figure"));
    c->AddState("Ready", 0.6f, true)
        .AddTrack(Art::ScaleThrough({{0, 1}, {0.3f, 1.05f}, {0.6f, 1}}).At("Hero/Figure"))
        .AddTrack(still(0, 0, 0));
    // The leap starts at 0.5 s, together with PlayAttack: the figure is highest at 0.75 s, lands
    // at 1.1 s and stops sliding at 1.2 s. The steady scale replaces any bob or pop-in that the
    // attack interrupted.
    c->AddState("Attack", kAttackLength)
        .AddTrack(Art::ScaleThrough({{0, 1}, {kAttackLength, 1}}).At("Hero/Figure"))
        .AddTrack(engine::AnimationTrack::Position(
                      Art::Through({{0, 0}, {kSwing, 0}, {0.9f, 1.6f}, {1.2f, 1.8f}}),
                      Art::Through({{0, 0}, {kSwing, 0}, {0.75f, 1}, {1.1f, 0}}),
                      Art::Through({{0, 0}, {kSwing, 0}, {1.1f, 0.6f}}))
                      .At("Hero/Figure"))
        .AddCue(kStrike, "ActivatePlayerAttack", call(&FailAnimation::ActivatePlayerAttack))
        .AddCue(kSwing, "PlayAttack", call(&FailAnimation::PlayAttack))
        .AddCue(kFinish, "ShowFinishUI", call(&FailAnimation::ShowFinishUI));
    // The same spot as the last keys of Attack; other values would make him jump when the state
    // changes.
    c->AddState("End", 0.1f, true).AddTrack(still(1.8f, 0, 0.6f));
    c->AddTransition("Wait", "Enter").IfTrigger(FailAnimation::ON_START);
    // An attack may cut Enter short. Wait has no such transition, so the officer cannot leap
    // before ON_START has brought him in.
    c->AddTransition("Enter", "Attack").IfTrigger(FailAnimation::ON_ATTACK);
    c->AddTransition("Enter", "Ready").AtExitTime(1);
    c->AddTransition("Ready", "Attack").IfTrigger(FailAnimation::ON_ATTACK);
    c->AddTransition("Attack", "End").AtExitTime(1);
    return c;
  });
}

// A SWAT officer 1.8 high facing -z (towards the monster): boots, dark blue body, helmet, visor
// and a riot shield.
engine::MeshPtr OfficerModel() {
  return Art::Once<OfficerModels>([] {
    City::ModelBuilder m;
    const Color navy{0.12f, 0.16f, 0.3f, 1}, black{0.06f, 0.06f, 0.08f, 1};
    const Color skin{0.95f, 0.78f, 0.62f, 1}, shield{0.7f, 0.85f, 0.95f, 1};
    m.Add(City::Shape::Box, black, {-0.14f, 0.2f, 0}, {0.18f, 0.4f, 0.22f});
    m.Add(City::Shape::Box, black, {0.14f, 0.2f, 0}, {0.18f, 0.4f, 0.22f});
    // Boxes are centred on their positions: the body spans heights 0.37 to 1.07 and so overlaps
    // the boots, which end at 0.4, leaving no gap.
    m.Add(City::Shape::Box, navy, {0, 0.72f, 0}, {0.5f, 0.7f, 0.3f});
    m.Add(City::Shape::Box, navy, {-0.34f, 0.8f, 0}, {0.14f, 0.5f, 0.16f});
    m.Add(City::Shape::Sphere, skin, {0, 1.26f, 0}, {0.32f, 0.32f, 0.32f});
    m.Add(City::Shape::Sphere, black, {0, 1.34f, 0.02f}, {0.38f, 0.26f, 0.38f});
    m.Add(City::Shape::Box, shield, {0.3f, 0.8f, -0.25f}, {0.5f, 0.9f, 0.05f});
    return m.Build("SWAT officer");
  });
}

// Position and angles (in degrees) are relative to `parent`, so the markers follow their stage
// when it is moved.
GameObject& Point(engine::Scene& scene, GameObject& parent, const char* name,
                  const Vector3& position, const Vector3& angles) {
  GameObject& point = scene.CreateObject(name, &parent.GetTransform());
  point.GetTransform().SetLocalPosition(position);
  point.GetTransform().SetLocalEulerAngles(angles);
  return point;
}

}  // namespace

EndSequences BuildEndSequences(engine::Scene& scene, GameObject& level, GameObject& interface) {
  // All three results are dereferenced below, so the interface must contain each of them. The
  // argument true takes in inactive objects too. The CanvasGroup is found by type alone, so the
  // game panel's has to be the first one met.
  auto* gameUI = interface.GetComponentInChildren<engine::CanvasGroup>(true);
  auto* coins = interface.GetComponentInChildren<UI::AddMoneyPanel>(true);
  auto* bar = interface.GetComponentInChildren<UI::ProgressBar>(true);

  GameObject& winObject = scene.CreateObject("WinAnimation", &level.GetTransform());
  // Seven up and pitched down 38 degrees, the view meets ground level about 9 units ahead (7 / tan
  // 38), near z = 1, just in front of the stage's origin.
  GameObject& point = Point(scene, winObject, "CameraPosition", {0, 7, -8}, {38, 0, 0});
  engine::FieldValue::List explosions;
  for (const Vector3 at : {Vector3{-3, 1, 2}, Vector3{3, 1.5f, 2.5f}, Vector3{0, 2, 4.5f}}) {
    GameObject& explosion = Point(scene, winObject, "Explosion", at, {0, 0, 0});
    engine::ParticleSystem& burst =
        Art::Burst(explosion, {{1, 0.75f, 0.2f, 1}, {1, 0.2f, 0.05f, 0}}, 0.4f, 60, 0.6f, 6, 0.9f);
    burst.Main().playOnAwake = true;  // goes off when switched on
    explosion.SetActive(false);
    explosions.push_back(explosion);
  }
  auto& win = winObject.AddComponent<Game::Player::WinAnimation>();
  engine::SetFields(win, {{"_gameUI", *gameUI},
                          {"_moneyCounter", *coins},
                          {"_progressBar", *bar},
                          {"_cameraPosition", point},
                          {"_explosions", explosions}});

  GameObject& stage = scene.CreateObject("FailAnimation", &level.GetTransform());
  GameObject& place = Point(scene, stage, "PlayerPosition", {0, 0, 0}, {0, 0, 0});
  GameObject& hero = Point(scene, stage, "Hero", {0, 0, 3.2f}, {0, 180, 0});
  // The animator moves this child and leaves Hero itself free to be placed. Both names are part of
  // the track path "Hero/Figure".
  GameObject& figure = scene.CreateObject("Figure", &hero.GetTransform());
  figure.AddComponent<engine::MeshFilter>().SetSharedMesh(OfficerModel());
  figure.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      {City::Flat(Color::White()), City::Flat(Color::White())});
  // Out of sight even before the animator first applies Wait.
  figure.GetTransform().SetLocalScale(Vector3(0));
  // Both camera points look across the stage at z = 1.6, halfway between PlayerPosition at 0 and
  // Hero at 3.2, from 6 units to either side.
  GameObject& left = Point(scene, stage, "LeftCameraPosition", {-6, 3.2f, 1.6f}, {18, 90, 0});
  GameObject& right = Point(scene, stage, "RightCameraPosition", {6, 3.2f, 1.6f}, {18, 270, 0});
  auto& animator = stage.AddComponent<engine::Animator>(FailStageController());
  auto& fail = stage.AddComponent<FailAnimation>();
  engine::SetFields(fail, {{"_animator", animator},
                           {"_gameUI", *gameUI},
                           {"_moneyCounter", *coins},
                           {"_progressBar", *bar},
                           {"_playerPosition", place},
                           {"_hero", hero},
                           {"_leftCameraPosition", left},
                           {"_rightCameraPosition", right}});
  // Plain pointers to components that live on the objects made here, valid only as long as those
  // objects are.
  return {&win, &fail};
}

}  // namespace Scenes::CityUi

/*
 * Assembles the tower-defence attackers from game objects (drawn parts, bodies, colliders, agents,
 * animators and particle guns) and hands back pointers to the parts that behaviour code drives.
 * The animation tracks find their targets by object name, so the names given to the limbs and the
 * rifle must match the paths in the poses. Firing runs through the animator: a bool picks the
 * state, the state's track sets the "Firing" float, and a binding turns that into the rifle's
 * emission rate. A tank's cannon has no animator and shoots while its emitter is played. Ragdolls,
 * dropped rifles and wrecks are built in advance and left asleep, so that a death only has to wake
 * them.
 */
#include "scenes/td/attacker_art.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/animation/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/art/effects.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/figure_kit.h"
#include "scenes/td/td_models.h"

namespace Scenes::TowerDefence {

using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kHeight = 1.0f;
constexpr float kRadius = 0.16f;
constexpr float kAgentRadius = 0.18f;
constexpr float kHipHeight = 0.44f;
constexpr float kShoulderHeight = 0.76f;
// A soldier runs a little faster than the city's police: the level is wide.
constexpr float kRunSpeed = 2.4f;
// Seconds for one full cycle of both legs, not a distance: at a run speed of 2.4 a soldier covers
// about 0.86 in each cycle. Change the two together, or the legs stop matching the ground covered.
constexpr float kStride = 0.36f;
// The float the rifles' animators drive: shots a second.
constexpr const char* FIRING = "Firing";

// Army olive for every vehicle; a wreck is the same mesh in soot.
const Color kOlive{0.36f, 0.42f, 0.22f, 1};
const Color kSoot{0.13f, 0.12f, 0.11f, 1};
const Color kSootLight{0.25f, 0.23f, 0.21f, 1};

// A curve with a single key, for the components of a track that hold one value throughout the
// state.
engine::AnimationCurve Still(float value) { return Art::Through({{0, value}}); }

AnimationTrack Euler(const char* path, engine::AnimationCurve x, engine::AnimationCurve y,
                     engine::AnimationCurve z) {
  return AnimationTrack::EulerAngles(std::move(x), std::move(y), std::move(z)).At(path);
}

AnimationTrack Pose(const char* path, const Vector3& euler) {
  return Euler(path, Still(euler.x), Still(euler.y), Still(euler.z));
}

AnimationTrack Place(const char* path, const Vector3& at) {
  return AnimationTrack::Position(Still(at.x), Still(at.y), Still(at.z)).At(path);
}

// A swing of `degrees` either side of `base` over one stride.
engine::AnimationCurve Swing(float base, float degrees) {
  // The first and last keys are equal, so the loop closes without a jump. With base -45 and 12
  // degrees the angle is -33 at 0.09 s, -57 at 0.27 s and -45 again at 0.36 s.
  return Art::Through({{0, base},
                       {kStride / 4, base + degrees},
                       {kStride * 3 / 4, base - degrees},
                       {kStride, base}});
}

// The arms and rifle of a soldier standing to shoot: the rifle at the shoulder along +z, kicking
// back at each shot of a cycle of `shot` seconds, both hands on it.
void ShootingPose(engine::AnimatorState& state, const char* arms, float shot) {
  // The prefix is the path from the animator's object to the arms: "Body/" for a soldier, whose
  // animator is on the root, and empty for a gunner, whose arms hang directly under the animated
  // object.
  const std::string a = arms;
  // At 2.5 shots a second a cycle lasts 0.4 s: the rifle is pushed back from z 0.2 to 0.13 by
  // 0.048 s and has returned by 0.24 s, leaving a rest before the next kick.
  state.AddTrack(AnimationTrack::Position(
                     Still(0.06f), Still(0.72f),
                     Art::Through({{0, 0.2f}, {shot * 0.12f, 0.13f}, {shot * 0.6f, 0.2f}}))
                     .At(a + "Rifle"));
  state.AddTrack(Euler((a + "Rifle").c_str(),
                       Art::Through({{0, 0}, {shot * 0.12f, -6}, {shot * 0.6f, 0}}), Still(0),
                       Still(0)));
  // The arm mesh hangs down from its pivot at the shoulder, so a pitch near -90 lifts it almost
  // level towards +z, where the rifle is.
  state.AddTrack(Pose((a + "ArmR").c_str(), {-78, -8, 0}));
  state.AddTrack(Pose((a + "ArmL").c_str(), {-84, 32, 0}));
  state.AddTrack(AnimationTrack::Float(FIRING, Still(1)));
}

// Running or riding with the rifle held high across the chest, not firing.
void CarryingPose(engine::AnimatorState& state, const char* arms, bool running) {
  const std::string a = arms;
  state.AddTrack(Place((a + "Rifle").c_str(), {0.02f, 0.7f, 0.14f}));
  state.AddTrack(Pose((a + "Rifle").c_str(), {-48, 0, 28}));
  if (running) {
    state.AddTrack(Euler((a + "ArmR").c_str(), Swing(-45, 12), Still(-10), Still(0)));
    // The negative swing puts this arm half a cycle behind the right one: it is at -72 when the
    // other is at -33.
    state.AddTrack(Euler((a + "ArmL").c_str(), Swing(-60, -12), Still(30), Still(0)));
  } else {
    state.AddTrack(Pose((a + "ArmR").c_str(), {-45, -10, 0}));
    state.AddTrack(Pose((a + "ArmL").c_str(), {-60, 30, 0}));
  }
  // Both poses key the float, so leaving the shooting state brings it back to 0 and silences the
  // gun.
  state.AddTrack(AnimationTrack::Float(FIRING, Still(0)));
}

// Holds nothing: the type only selects the cache table in which the controllers' names are looked
// up.
struct TDControllers {};

// "IsRun": running to the tower, or standing to shoot at it.
std::shared_ptr<const engine::AnimatorController> SoldierController() {
  // Soldiers share one controller, so nothing that belongs to a single soldier may be stored in
  // it.
  return Art::Once<TDControllers>(std::string("Soldier"), [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(IS_RUN);
    // The state lasts exactly one shot, and the emitter's rate comes from the same RIFLE.rate, so
    // the kick and the shots keep the same tempo if the rate is changed.
    const float shot = 1 / RIFLE.rate;
    engine::AnimatorState& shoot = c->AddState("Shoot", shot, true);
    ShootingPose(shoot, "Body/", shot);
    // Standing keys the legs and the body too, since running moves them; the stance then does not
    // depend on where the stride broke off.
    shoot.AddTrack(Pose("Body/LegL", {0, 0, 0}));
    shoot.AddTrack(Pose("Body/LegR", {-14, 0, 0}));
    shoot.AddTrack(Place("Body", {0, 0, 0}));
    engine::AnimatorState& run = c->AddState("Run", kStride, true);
    CarryingPose(run, "Body/", true);
    run.AddTrack(City::StrideSwing("Body/LegL", 35, kStride));
    run.AddTrack(City::StrideSwing("Body/LegR", -35, kStride));
    run.AddTrack(City::StrideBob("Body", kStride, 0, 0.04f));
    c->AddTransition("Shoot", "Run").IfTrue(IS_RUN);
    c->AddTransition("Run", "Shoot").IfFalse(IS_RUN);
    return c;
  });
}

// "IsIdle": riding with the rifle up, or shooting over the side.
std::shared_ptr<const engine::AnimatorController> GunnerController() {
  return Art::Once<TDControllers>(std::string("Gunner"), [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(IS_IDLE);
    // Riding first: a gunner does not fire before the vehicle has arrived.
    CarryingPose(c->AddState("Idle", 1, true), "", false);
    const float shot = 1 / RIFLE.rate;
    ShootingPose(c->AddState("Shoot", shot, true), "", shot);
    c->AddTransition("Idle", "Shoot").IfFalse(IS_IDLE);
    c->AddTransition("Shoot", "Idle").IfTrue(IS_IDLE);
    return c;
  });
}

GameObject& Drawn(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                  const Vector3& position = {0, 0, 0}, const Vector3& euler = {0, 0, 0}) {
  GameObject& object = Art::Anchor(parent, name, position, euler);
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      {Art::Flat(Color::White()), Art::Flat(Color::White())});
  return object;
}

// The first material colours the parts a model adds as painted, the second those with colours of
// their own. This is how one mesh serves as both the olive vehicle and its charred wreck.
GameObject& Painted(engine::Transform& parent, const char* name, engine::MeshPtr mesh,
                    const Color& paint, const Color& rest, const Vector3& position = {0, 0, 0},
                    const Vector3& euler = {0, 0, 0}) {
  GameObject& object = Drawn(parent, name, std::move(mesh), position, euler);
  object.GetComponent<engine::MeshRenderer>()->SetSharedMaterials(
      {Art::Flat(paint), Art::Flat(rest)});
  return object;
}

// A body that sleeps, with its collider, until it is let go (a dropped rifle, a burnt soldier).
engine::Rigidbody& Sleeping(GameObject& object, float mass) {
  // Enabling the body is not enough to let it fall: it is also kinematic and without gravity, and
  // its collider is switched off separately by the caller. All of these have to be undone.
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  body.SetMass(mass);
  body.SetEnabled(false);
  return body;
}

// The rifle with its muzzle, and the two arms that hold it, under `parent`.
engine::ParticleSystem& ArmsAndRifle(engine::Transform& parent, engine::Rigidbody** weapon) {
  Drawn(parent, "ArmL", SoldierModel(SoldierPiece::Arm), {-0.18f, kShoulderHeight, 0});
  Drawn(parent, "ArmR", SoldierModel(SoldierPiece::Arm), {0.18f, kShoulderHeight, 0});
  // The same position as the resting keys of the shooting pose.
  GameObject& rifle =
      Drawn(parent, "Rifle", SoldierModel(SoldierPiece::Rifle), {0.06f, 0.72f, 0.2f});
  // Only a soldier's rifle can be dropped. A gunner passes null, and its rifle gets neither body
  // nor collider.
  if (weapon) {
    *weapon = &Sleeping(rifle, 0.3f);
    auto& collider = rifle.AddComponent<engine::BoxCollider>();
    collider.SetSize({0.08f, 0.12f, 0.7f});
    collider.SetCenter({0, 0, 0.1f});
    collider.SetEnabled(false);
  }
  // The barrel of the rifle's mesh ends at z 0.48, so shots start just in front of it.
  return BuildGun(rifle.GetTransform(), {0, 0.01f, 0.5f}, RIFLE, false);
}

void BindFiring(engine::Animator& animator, engine::ParticleSystem& gun) {
  // Through a handle, so that a copy of the attacker fires its own gun.
  animator.BindFloat(
      FIRING, [gun = engine::Handle<engine::ParticleSystem>(gun)](GameObject&, float firing) {
        // A firing value of 1 gives 2.5 shots a second and 0 gives none. The emitter itself keeps
        // playing; only its rate changes.
        if (engine::ParticleSystem* ps = gun.Get())
          ps->Emission().rateOverTime = firing * RIFLE.rate;
      });
}

}  // namespace

engine::ParticleSystem& BuildGun(engine::Transform& parent, const Vector3& position,
                                 const GunLook& look, bool firesWhilePlayed) {
  GameObject& muzzle = Art::Anchor(parent, "Muzzle", position);
  muzzle.SetTag(BULLET_TAG);
  auto& ps = muzzle.AddComponent<engine::ParticleSystem>();
  ps.Main().duration = 1;
  ps.Main().looping = true;
  ps.Main().playOnAwake = !firesWhilePlayed;
  // Lifetime is what limits the reach: a rifle's shot lives 16 / 18, about 0.89 s, and a cannon's
  // 16 / 14, about 1.14 s.
  ps.Main().startLifetime = look.range / look.speed;
  ps.Main().startSpeed = look.speed;
  ps.Main().startSize = look.size;
  // In world space, shots already in flight keep their course when the muzzle moves or turns.
  ps.Main().simulationSpace = engine::SimulationSpace::World;
  ps.Main().maxParticles = 64;
  // A gun driven by an animator starts silent and waits for the binding to raise its rate. The
  // other kind has its full rate from the start, which is why it must not play on awake.
  ps.Emission().rateOverTime = firesWhilePlayed ? look.rate : 0;
  ps.Shape().shape = engine::EmitterShape::Cone;
  ps.Shape().radius = 0.01f;
  ps.Shape().angle = 1.5f;
  ps.OverLifetime().color =
      engine::ColorGradient::Between(look.color, {look.color.r, look.color.g, look.color.b, 0.6f});
  ps.Renderer().shape = engine::BillboardShape::SoftDisc;
  ps.Renderer().additive = true;
  // Shots fly past everything but the tower's target volume, and end on it.
  engine::ParticleCollisionSettings& hits = ps.Collision();
  hits.enabled = true;
  const int tower = engine::Layers::Define(TOWER_LAYER);
  // Without a valid layer index the shots hit nothing, instead of building a mask from a negative
  // number.
  hits.collidesWith = tower >= 0 ? engine::LayerMask::Of({tower}) : engine::LayerMask::Nothing();
  hits.triggers = engine::TriggerHits::Collide;
  hits.bounce = 0;
  // A hit takes the whole lifetime, which is what ends the shot there.
  hits.lifetimeLoss = 1;
  return ps;
}

SoldierArt BuildSoldierArt(GameObject& root) {
  SoldierArt art{};
  root.SetTag(ENEMY_TAG);
  // The capsule and agent of the living soldier sit on the root, while the ragdoll's body and
  // collider sit on the "Body" child, so the two sets can be switched independently.
  const City::FigureBody touched =
      City::AddFigureBody(root, kRadius, kHeight, {kAgentRadius, kRunSpeed, 10, 540});
  art.collider = touched.capsule;
  art.agent = touched.agent;

  GameObject& figure = Drawn(root.GetTransform(), "Body", SoldierModel(SoldierPiece::Trunk));
  art.body = &figure;
  engine::Transform& t = figure.GetTransform();
  Drawn(t, "LegL", SoldierModel(SoldierPiece::Leg), {-0.08f, kHipHeight, 0});
  Drawn(t, "LegR", SoldierModel(SoldierPiece::Leg), {0.08f, kHipHeight, 0});
  art.gun = &ArmsAndRifle(t, &art.weapon);
  // The body as one limb, asleep with its collider until a burn topples it.
  art.ragdoll = &Sleeping(figure, 1);
  art.ragdollCollider = &figure.AddComponent<engine::CapsuleCollider>();
  art.ragdollCollider->SetRadius(kRadius);
  art.ragdollCollider->SetHeight(kHeight);
  art.ragdollCollider->SetCenter({0, kHeight / 2, 0});
  art.ragdollCollider->SetEnabled(false);
  // Find is dereferenced unchecked, so the arms and legs must have been added by now under exactly
  // these names.
  art.fireIdle = {&t.Find("ArmR")->GetGameObject(), &t.Find("LegL")->GetGameObject()};

  art.animator = &root.AddComponent<engine::Animator>(SoldierController());
  BindFiring(*art.animator, *art.gun);
  return art;
}

engine::Animator& BuildGunner(engine::Transform& vehicle, const char* name,
                              const Vector3& position) {
  GameObject& gunner = Drawn(vehicle, name, GunnerModel(), position);
  engine::ParticleSystem& gun = ArmsAndRifle(gunner.GetTransform(), nullptr);
  auto& animator = gunner.AddComponent<engine::Animator>(GunnerController());
  // The controller leaves "Idle" as soon as this bool is false, so it is set here to keep the
  // gunner riding until the behaviour clears it.
  animator.SetBool(IS_IDLE, true);
  BindFiring(animator, gun);
  return animator;
}

VehicleArt BuildVehicleArt(GameObject& root, engine::MeshPtr model, const Vector3& size,
                           float speed, bool dynamic) {
  VehicleArt art{};
  root.SetTag(ENEMY_TAG);
  // The mesh pointer is copied here because the wreck below needs it as well; only that last use
  // may move it.
  Painted(root.GetTransform(), "Model", model, kOlive, Color::White());
  art.body = &root.AddComponent<engine::Rigidbody>();
  art.body->SetUseGravity(false);
  if (dynamic) {
    art.body->SetMass(20);
    art.body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  } else {
    art.body->SetIsKinematic(true);
  }
  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.SetSize(size);
  // The root is at ground level, so the box is raised by half its height to stand on it.
  collider.SetCenter({0, size.y / 2, 0});
  art.agent = &root.AddComponent<engine::NavMeshAgent>();
  // Half the shorter side: a footprint of 1 by 2 gives a radius of 0.5, so the ends of a long
  // vehicle reach beyond its agent's circle.
  art.agent->SetRadius(std::min(size.x, size.z) * 0.5f);
  art.agent->SetHeight(size.y);
  art.agent->SetSpeed(speed);
  art.agent->SetAcceleration(6);
  art.agent->SetAngularSpeed(160);
  art.agent->SetAreaMask(1 << engine::NavMesh::kWalkable);

  // The wreck: the model burnt out and sagging on its broken side, smoking.
  GameObject& wreck = Painted(root.GetTransform(), "Wreck", std::move(model), kSoot, kSootLight,
                              {0, -0.04f, 0}, {0, 4, 5});
  wreck.GetTransform().SetLocalScale({1.04f, 0.7f, 1.0f});
  // As a child of the wreck the smoke sleeps and wakes with it, and the wreck's 0.7 vertical scale
  // brings it down to the crushed roof.
  GameObject& smoke = Art::Anchor(wreck.GetTransform(), "Smoke", {0, size.y, 0});
  Art::Aura(
      smoke,
      {{0.3f, 0.3f, 0.3f, 0.8f}, {0.1f, 0.1f, 0.1f, 0}, engine::BillboardShape::SoftDisc, false},
      0.25f, 6, 0.7f, 0.8f, 2.2f);
  wreck.SetActive(false);
  art.wreck = &wreck;
  return art;
}

TurretArt BuildTurret(engine::Transform& hull) {
  TurretArt art{};
  // The height is the top of the tank hull's upper deck (0.68 plus half of 0.06). Model and muzzle
  // both hang from this pivot, so turning it aims the gun as well.
  GameObject& turret = Art::Anchor(hull, "Turret", {0, 0.71f, -0.15f});
  Painted(turret.GetTransform(), "Model", TankTurretModel(), kOlive, Color::White());
  art.turret = &turret;
  // The turret's gun ends at z 1.70, so shells appear just beyond the muzzle brake.
  art.cannon = &BuildGun(turret.GetTransform(), {0, 0.16f, 1.75f}, CANNON, true);
  return art;
}

}  // namespace Scenes::TowerDefence

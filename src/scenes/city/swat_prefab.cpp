#include "scenes/city/swat_prefab.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/swat/swat_spawner.h"
#include "game/city/swat/swat_stickmen.h"
#include "game/core/particles/particle_data.h"
#include "game/core/particles/particles_pool.h"
#include "scenes/art/effects.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/figure_kit.h"
#include "scenes/city/model_builder.h"
#include "scenes/city/police_palette.h"

namespace Scenes::City {

using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Game::SWAT::SWATStickmen;

namespace {

constexpr float kHeight = 1.0f;
constexpr float kRadius = 0.16f;
constexpr float kAgentRadius = 0.15f;
constexpr float kShoulderHeight = 0.76f;
// Seconds of one running stride and of one breath on guard.
constexpr float kStride = 0.36f;
constexpr float kBreath = 1.8f;
// A SWAT unit keeps up with a walking monster but not a running one.
constexpr float kRunSpeed = 2.2f;

using namespace Police;
const Color kShieldPane{0.55f, 0.75f, 0.98f, 1};
const Color kShieldStripe{1, 1, 1, 1};
const Vector3 kShieldSize{0.4f, 0.74f, 0.04f};
constexpr float kArmLength = 0.32f;
// The left arm holds the shield out in front, turned forward from the shoulder.
const Vector3 kShieldArmAt{-0.18f, kShoulderHeight, 0};
const Vector3 kShieldArmEuler{-70, 0, 0};

// The splash a unit dies in: the stickmen's, from the level's pool.
constexpr const char* SPLASH_PARTICLE = "stickmen_splash";

struct SWATControllers {};

AnimationTrack Swing(const char* path, float degrees) {
  return StrideSwing(path, degrees, kStride);
}

// "IsRun" switches between standing guard (breathing) and running behind the shield: the legs
// and the free arm swing, the body and the shield bob at every step.
std::shared_ptr<const engine::AnimatorController> SWATController() {
  return Art::Once<SWATControllers>([] {
    return RestOrRunController("Guard", kBreath, 1.025f, kStride,
                               {StrideBob("Body", kStride, 0, 0.04f), Swing("Body/LegL", 35),
                                Swing("Body/LegR", -35), Swing("Body/ArmR", 40)});
  });
}

struct SWATModels {};

// The officer's parts, each merged into one mesh with its own colours (one renderer a part). The
// arm that holds the shield never moves against the body: it is a part of the trunk.
enum class Piece { Trunk, Leg, Arm, Shield };

void AddArm(ModelBuilder& m, const engine::Matrix4& toModel) {
  m.Add(*UnitMesh(Art::Shape::Capsule),
        toModel * engine::math::TRS({0, -kArmLength / 2, 0}, engine::math::Identity(),
                                    {0.1f, kArmLength, 0.1f}),
        kUniform, ModelBuilder::COLOURED);
}

engine::MeshPtr PieceModel(Piece piece) {
  return Art::Once<SWATModels>(static_cast<int>(piece), [piece] {
    ModelBuilder m;
    switch (piece) {
      case Piece::Trunk:
        m.Add(Art::Shape::Capsule, kUniform, {0, 0.62f, 0}, {0.28f, 0.38f, 0.2f});
        m.Add(Art::Shape::Box, kArmour, {0, 0.64f, 0}, {0.32f, 0.3f, 0.24f});
        m.Add(Art::Shape::Box, kBadge, {0, 0.7f, 0.12f}, {0.22f, 0.05f, 0.012f});
        m.Add(Art::Shape::Sphere, kSkin, {0, 0.88f, 0}, Vector3(0.2f));
        m.Add(Art::Shape::Sphere, kBlack, {0, 0.93f, -0.01f}, {0.25f, 0.2f, 0.25f});
        m.Add(Art::Shape::Box, kVisor, {0, 0.89f, 0.1f}, {0.18f, 0.06f, 0.03f});
        AddArm(m,
               engine::math::TRS(kShieldArmAt, engine::math::Euler(kShieldArmEuler), Vector3(1)));
        break;
      case Piece::Leg:
        m.Add(Art::Shape::Capsule, kUniform, {0, -kHipHeight / 2, 0}, {0.12f, kHipHeight, 0.12f});
        m.Add(Art::Shape::Box, kBlack, {0, -kHipHeight + 0.05f, 0.03f}, {0.13f, 0.1f, 0.2f});
        break;
      case Piece::Arm:
        AddArm(m, engine::Matrix4(1));
        break;
      case Piece::Shield:
        m.Add(Art::Shape::Box, kShieldPane, {0, 0, 0}, kShieldSize);
        m.Add(Art::Shape::Box, kShieldStripe, {0, 0.12f, 0.005f}, {0.4f, 0.07f, 0.035f});
        m.Add(Art::Shape::Box, kBlack, {0, -0.36f, 0}, {0.42f, 0.04f, 0.04f});
        break;
    }
    return m.Build("SWAT officer part");
  });
}

GameObject& Drawn(engine::Transform& parent, const char* name, Piece piece,
                  const Vector3& position = {0, 0, 0}, const Vector3& euler = {0, 0, 0}) {
  GameObject& object = Art::Anchor(parent, name, position, euler);
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(PieceModel(piece));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      {Art::Flat(Color::White()), Art::Flat(Color::White())});
  return object;
}

// The riot shield, carried on the left in front of the body: a tall pane with a white band, its
// own body, asleep with its collider while it is carried, woken when it is knocked away.
engine::Rigidbody& Shield(engine::Transform& unit) {
  GameObject& shield = Drawn(unit, "Shield", Piece::Shield, {-0.1f, 0.56f, 0.27f}, {0, 12, 0});
  auto& body = shield.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  body.SetMass(0.5f);
  body.SetEnabled(false);
  auto& collider = shield.AddComponent<engine::BoxCollider>();
  collider.SetSize(kShieldSize);
  collider.SetEnabled(false);
  return body;
}

}  // namespace

GameObject& BuildSWATStickmen(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(SWAT_STICKMEN_PREFAB, parent);
  root.SetTag(SWAT_TAG);
  // The agent is as thin as the stickmen the city's mesh is baked for, though the body is broader.
  const FigureBody touched =
      AddFigureBody(root, kRadius, kHeight, {kAgentRadius, kRunSpeed, 10, 540});
  engine::CapsuleCollider& capsule = *touched.capsule;
  engine::NavMeshAgent& agent = *touched.agent;
  // A unit is sent at the monster four times a second and runs straight at it: its path is
  // always fresh, and the crowd's look-ahead would cost more than the rest of its frame. The
  // stickmen still step out of its way.
  agent.SetSteering(engine::NavSteering::Direct);

  GameObject& figure = Drawn(root.GetTransform(), "Body", Piece::Trunk);
  engine::Transform& t = figure.GetTransform();
  Drawn(t, "LegL", Piece::Leg, {-0.08f, kHipHeight, 0});
  Drawn(t, "LegR", Piece::Leg, {0.08f, kHipHeight, 0});
  // The right arm swings free (the left is the trunk's).
  Drawn(t, "ArmR", Piece::Arm, {0.18f, kShoulderHeight, 0});
  // The body as one limb, asleep with its collider until a burn topples it.
  auto& limb = figure.AddComponent<engine::Rigidbody>();
  limb.SetIsKinematic(true);
  limb.SetUseGravity(false);
  limb.SetEnabled(false);
  auto& limbCollider = figure.AddComponent<engine::CapsuleCollider>();
  limbCollider.SetRadius(kRadius);
  limbCollider.SetHeight(kHeight);
  limbCollider.SetCenter({0, kHeight / 2, 0});
  limbCollider.SetEnabled(false);

  engine::Rigidbody& shield = Shield(root.GetTransform());
  if (const int layer = engine::Layers::Define(SWATStickmen::SWAT_LAYER); layer >= 0)
    root.SetLayerRecursively(layer);
  auto& animator = root.AddComponent<engine::Animator>(SWATController());
  engine::SetFields(
      root.AddComponent<SWATStickmen>(),
      {{"_animator", animator},
       {"_collider", capsule},
       {"_agent", agent},
       {"_ragdoll", std::vector<engine::Handle<engine::Rigidbody>>{limb}},
       {"_ragdollCollider", std::vector<engine::Handle<engine::Collider>>{limbCollider}},
       {"_splashParticleName", SPLASH_PARTICLE},
       {"_mesh", figure},
       {"_fireMain", figure},
       {"_fireIdle",
        std::vector<engine::Handle<engine::GameObject>>{t.Find("ArmR")->GetGameObject(),
                                                        t.Find("LegL")->GetGameObject()}},
       {"_shield", shield}});
  return root;
}

GameObject& BuildSWATSpawner(engine::Scene& scene, engine::Transform* parent) {
  GameObject& place = scene.CreateObject(SWAT_SPAWNER_PLACE_PREFAB, parent);
  // Built asleep, so that the spawner wakes with its template there.
  place.SetActive(false);
  GameObject& original = BuildSWATStickmen(scene, &place.GetTransform());
  original.SetName(SWAT_TEMPLATE_NAME);
  original.SetActive(false);
  engine::SetFields(place.AddComponent<Game::SWAT::SWATSpawner>(),
                    {{"_template", *original.GetComponent<SWATStickmen>()}});
  place.SetActive(true);
  return place;
}

void AddSWATParticles(Core::Tools::Pool::Particles::ParticlesPool& pool) {
  engine::Scene& scene = pool.GetGameObject().GetScene();
  // A flash of police blue rising out of the street where a wave arrives.
  GameObject& summon =
      scene.CreateObject(Game::SWAT::SWATSpawner::SUMMON_PARTICLE, &pool.GetTransform());
  summon.SetActive(false);
  Art::Burst(summon, {{0.35f, 0.6f, 1.0f, 1}, {1.0f, 0.25f, 0.3f, 0}}, 1.6f, 70, 0.45f, 2.2f, 1.3f,
             -0.6f);
  pool.AddParticleData({Game::SWAT::SWATSpawner::SUMMON_PARTICLE, &summon, 3});
}

}  // namespace Scenes::City

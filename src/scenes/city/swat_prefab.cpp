#include "scenes/city/swat_prefab.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/swat/swat_spawner.h"
#include "game/city/swat/swat_stickmen.h"
#include "game/core/particles/particle_data.h"
#include "game/core/particles/particles_pool.h"
#include "scenes/art/effects.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/city_catalogue.h"

namespace Scenes::City {

using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Game::SWAT::SWATStickmen;

namespace {

constexpr float kHeight = 1.0f;
constexpr float kRadius = 0.2f;
constexpr float kHipHeight = 0.44f;
constexpr float kShoulderHeight = 0.76f;
// Seconds of one running stride and of one breath on guard.
constexpr float kStride = 0.36f;
constexpr float kBreath = 1.8f;
// A SWAT unit keeps up with a walking monster but not a running one.
constexpr float kRunSpeed = 2.2f;

const Color kUniform{0.1f, 0.13f, 0.26f, 1};
const Color kArmour{0.2f, 0.22f, 0.24f, 1};
const Color kBlack{0.05f, 0.05f, 0.07f, 1};
const Color kSkin{0.93f, 0.76f, 0.62f, 1};
const Color kBadge{0.98f, 0.86f, 0.25f, 1};
const Color kVisor{0.35f, 0.6f, 0.9f, 0.7f};
const Color kShieldGlass{0.62f, 0.8f, 1.0f, 0.72f};
const Color kShieldStripe{1, 1, 1, 1};

// The splash a unit dies in: the stickmen's, from the level's pool.
constexpr const char* SPLASH_PARTICLE = "stickmen_splash";

struct SWATControllers {};

AnimationTrack Swing(const char* path, float degrees) {
  return AnimationTrack::EulerAngles(
             Art::Through(
                 {{0, 0}, {kStride / 4, degrees}, {kStride * 3 / 4, -degrees}, {kStride, 0}}),
             Art::Through({{0, 0}}), Art::Through({{0, 0}}))
      .At(path);
}

// A bob of `height` at every step (two a stride).
AnimationTrack Bob(const char* path, float base, float height) {
  return AnimationTrack::Position(Art::Through({{0, 0}}),
                                  Art::Through({{0, base},
                                                {kStride / 4, base + height},
                                                {kStride / 2, base},
                                                {kStride * 3 / 4, base + height},
                                                {kStride, base}}),
                                  Art::Through({{0, 0}}))
      .At(path);
}

// "IsRun" switches between standing guard (breathing) and running behind the shield: the legs
// and the free arm swing, the body and the shield bob at every step.
std::shared_ptr<const engine::AnimatorController> SWATController() {
  return Art::Once<SWATControllers>([] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(SWATStickmen::IS_RUN);
    c->AddState("Guard", kBreath, true)
        .AddTrack(AnimationTrack::Scale(Art::Through({{0, 1}}),
                                        Art::Through({{0, 1}, {kBreath / 2, 1.025f}, {kBreath, 1}}),
                                        Art::Through({{0, 1}}))
                      .At("Body"));
    c->AddState("Run", kStride, true)
        .AddTrack(Bob("Body", 0, 0.04f))
        .AddTrack(Swing("Body/LegL", 35))
        .AddTrack(Swing("Body/LegR", -35))
        .AddTrack(Swing("Body/ArmR", 40));
    c->AddTransition("Guard", "Run").IfTrue(SWATStickmen::IS_RUN);
    c->AddTransition("Run", "Guard").IfFalse(SWATStickmen::IS_RUN);
    return c;
  });
}

// A limb hanging from its joint: the pivot swings, the capsule below it is the limb.
GameObject& Limb(engine::Transform& body, const char* name, const Vector3& joint, float length,
                 float thickness, const Vector3& euler = {0, 0, 0}) {
  GameObject& pivot = Art::Anchor(body, name, joint, euler);
  Art::Part(pivot.GetTransform(), "Part", Art::Shape::Capsule, Art::Flat(kUniform),
            {0, -length / 2, 0}, {thickness, length, thickness});
  return pivot;
}

// The riot shield, carried on the left in front of the body: a tall pane with a white band, its
// own kinematic body whose collider wakes when it is knocked away.
engine::Rigidbody& Shield(engine::Transform& unit) {
  GameObject& shield = Art::Anchor(unit, "Shield", {-0.1f, 0.56f, 0.27f}, {0, 12, 0});
  Art::Part(shield.GetTransform(), "Pane", Art::Shape::Box, Art::SeeThrough(kShieldGlass),
            {0, 0, 0}, {0.4f, 0.74f, 0.03f});
  Art::Part(shield.GetTransform(), "Band", Art::Shape::Box, Art::Flat(kShieldStripe),
            {0, 0.12f, 0.005f}, {0.4f, 0.07f, 0.035f});
  Art::Part(shield.GetTransform(), "Rim", Art::Shape::Box, Art::Flat(kBlack), {0, -0.36f, 0},
            {0.42f, 0.04f, 0.04f});
  auto& body = shield.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  body.SetMass(0.5f);
  auto& collider = shield.AddComponent<engine::BoxCollider>();
  collider.SetSize({0.4f, 0.74f, 0.04f});
  collider.SetEnabled(false);
  return body;
}

}  // namespace

GameObject& BuildSWATStickmen(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(SWAT_STICKMEN_PREFAB, parent);
  root.SetTag(SWAT_TAG);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(kRadius);
  capsule.SetHeight(kHeight);
  capsule.SetCenter({0, kHeight / 2, 0});
  auto& agent = root.AddComponent<engine::NavMeshAgent>();
  agent.SetRadius(kRadius);
  agent.SetHeight(kHeight);
  agent.SetSpeed(kRunSpeed);
  agent.SetAcceleration(10);
  agent.SetAngularSpeed(540);
  agent.SetAreaMask(1 << engine::NavMesh::kWalkable);

  GameObject& figure = Art::Anchor(root.GetTransform(), "Body");
  engine::Transform& t = figure.GetTransform();
  Limb(t, "LegL", {-0.08f, kHipHeight, 0}, kHipHeight, 0.12f);
  Limb(t, "LegR", {0.08f, kHipHeight, 0}, kHipHeight, 0.12f);
  for (const char* leg : {"LegL", "LegR"})
    Art::Part(*t.Find(leg), "Boot", Art::Shape::Box, Art::Flat(kBlack),
              {0, -kHipHeight + 0.05f, 0.03f}, {0.13f, 0.1f, 0.2f});
  Art::Part(t, "Torso", Art::Shape::Capsule, Art::Flat(kUniform), {0, 0.62f, 0},
            {0.28f, 0.38f, 0.2f});
  Art::Part(t, "Vest", Art::Shape::Box, Art::Flat(kArmour), {0, 0.64f, 0}, {0.32f, 0.3f, 0.24f});
  Art::Part(t, "Badge", Art::Shape::Box, Art::Flat(kBadge), {0, 0.7f, 0.12f},
            {0.22f, 0.05f, 0.012f});
  Art::Part(t, "Head", Art::Shape::Sphere, Art::Flat(kSkin), {0, 0.88f, 0}, Vector3(0.2f));
  Art::Part(t, "Helmet", Art::Shape::Sphere, Art::Flat(kBlack), {0, 0.93f, -0.01f},
            {0.25f, 0.2f, 0.25f});
  Art::Part(t, "Visor", Art::Shape::Box, Art::SeeThrough(kVisor), {0, 0.89f, 0.1f},
            {0.18f, 0.06f, 0.03f});
  // The left arm holds the shield out in front; the right swings free.
  Limb(t, "ArmL", {-0.18f, kShoulderHeight, 0}, 0.32f, 0.1f, {-70, 0, 0});
  Limb(t, "ArmR", {0.18f, kShoulderHeight, 0}, 0.32f, 0.1f);
  // The body as one limb: asleep until a burn topples it.
  auto& limb = figure.AddComponent<engine::Rigidbody>();
  limb.SetIsKinematic(true);
  limb.SetUseGravity(false);
  auto& limbCollider = figure.AddComponent<engine::CapsuleCollider>();
  limbCollider.SetRadius(kRadius);
  limbCollider.SetHeight(kHeight);
  limbCollider.SetCenter({0, kHeight / 2, 0});
  limbCollider.SetEnabled(false);

  engine::Rigidbody& shield = Shield(root.GetTransform());
  auto& animator = root.AddComponent<engine::Animator>(SWATController());
  engine::SetFields(root.AddComponent<SWATStickmen>(),
                    {{"_animator", animator},
                     {"_collider", capsule},
                     {"_agent", agent},
                     {"_ragdoll", std::vector<engine::Handle<engine::Rigidbody>>{limb}},
                     {"_ragdollCollider", std::vector<engine::Handle<engine::Collider>>{limbCollider}},
                     {"_splashParticleName", SPLASH_PARTICLE},
                     {"_mesh", figure},
                     {"_fireMain", t.Find("Vest")->GetGameObject()},
                     {"_fireIdle", std::vector<engine::Handle<engine::GameObject>>{
                                       t.Find("Head")->GetGameObject(), t.Find("LegL")->GetGameObject()}},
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
  Art::Burst(summon, {{0.35f, 0.6f, 1.0f, 1}, {1.0f, 0.25f, 0.3f, 0}}, 1.6f, 70, 0.45f, 2.2f,
             1.3f, -0.6f);
  pool.AddParticleData({Game::SWAT::SWATSpawner::SUMMON_PARTICLE, &summon, 3});
}

}  // namespace Scenes::City

#include "scenes/city/stickmen_prefab.h"

#include <array>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/crowds/group.h"
#include "game/city/crowds/stickmen.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"

namespace Scenes::City {

using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kHeight = 0.8f;
constexpr float kRadius = 0.15f;
constexpr float kHipHeight = 0.36f;
constexpr float kShoulderHeight = 0.6f;
// Seconds of one running stride and of one breath at rest.
constexpr float kStride = 0.4f;
constexpr float kBreath = 1.6f;

// Shirts bright enough to pick a crowd out on the grey streets from the monster's camera; each
// crowd wears one of them.
constexpr std::array<Color, 5> kShirts = {
    Color{0.95f, 0.3f, 0.25f, 1}, Color{0.2f, 0.55f, 0.95f, 1}, Color{0.98f, 0.78f, 0.2f, 1},
    Color{0.3f, 0.8f, 0.4f, 1}, Color{0.85f, 0.4f, 0.9f, 1}};
const Color kSkin{0.98f, 0.84f, 0.7f, 1};
const Color kLimbs{0.16f, 0.16f, 0.24f, 1};

// The pool effect of a splash death, looked up in the level's particle pool.
constexpr const char* SPLASH_PARTICLE = "stickmen_splash";

struct StickmenControllers {};

// A limb swinging about x from its joint, `sign` giving its phase.
AnimationTrack Swing(const char* path, float degrees) {
  return AnimationTrack::EulerAngles(
             Art::Through(
                 {{0, 0}, {kStride / 4, degrees}, {kStride * 3 / 4, -degrees}, {kStride, 0}}),
             Art::Through({{0, 0}}), Art::Through({{0, 0}}))
      .At(path);
}

// "IsRun" switches between standing (breathing a little) and running (legs and arms swinging
// against each other, the body bobbing at every step).
std::shared_ptr<const engine::AnimatorController> StickmenController() {
  return Art::Once<StickmenControllers>([] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(Game::Stickmens::Stickmen::IS_RUN);
    c->AddState("Idle", kBreath, true)
        .AddTrack(AnimationTrack::Scale(Art::Through({{0, 1}}),
                                        Art::Through({{0, 1}, {kBreath / 2, 1.03f}, {kBreath, 1}}),
                                        Art::Through({{0, 1}}))
                      .At("Body"));
    c->AddState("Run", kStride, true)
        .AddTrack(AnimationTrack::Position(Art::Through({{0, 0}}),
                                           Art::Through({{0, 0},
                                                         {kStride / 4, 0.04f},
                                                         {kStride / 2, 0},
                                                         {kStride * 3 / 4, 0.04f},
                                                         {kStride, 0}}),
                                           Art::Through({{0, 0}}))
                      .At("Body"))
        .AddTrack(Swing("Body/LegL", 35))
        .AddTrack(Swing("Body/LegR", -35))
        .AddTrack(Swing("Body/ArmL", -45))
        .AddTrack(Swing("Body/ArmR", 45));
    c->AddTransition("Idle", "Run").IfTrue(Game::Stickmens::Stickmen::IS_RUN);
    c->AddTransition("Run", "Idle").IfFalse(Game::Stickmens::Stickmen::IS_RUN);
    return c;
  });
}

// A limb hanging from its joint: the pivot swings, the capsule below it is the limb.
void Limb(engine::Transform& body, const char* name, const Vector3& joint, float length,
          float thickness) {
  GameObject& pivot = Art::Anchor(body, name, joint);
  Art::Part(pivot.GetTransform(), "Part", Art::Shape::Capsule, Art::Flat(kLimbs),
            {0, -length / 2, 0}, {thickness, length, thickness});
}

}  // namespace

GameObject& BuildStickmen(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(STICKMEN_PREFAB, parent);
  root.SetTag(STICKMEN_TAG);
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
  agent.SetSpeed(Game::Stickmens::Stickmen::RUN_SPEED);
  agent.SetAcceleration(12);
  agent.SetAngularSpeed(720);
  agent.SetAreaMask(1 << engine::NavMesh::kWalkable);

  engine::Transform& figure = Art::Anchor(root.GetTransform(), "Body").GetTransform();
  const Color shirt =
      kShirts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kShirts.size())))];
  Art::Part(figure, "Head", Art::Shape::Sphere, Art::Flat(kSkin), {0, 0.71f, 0}, Vector3(0.18f));
  Art::Part(figure, "Torso", Art::Shape::Capsule, Art::Flat(shirt), {0, 0.5f, 0},
            {0.2f, 0.32f, 0.14f});
  Limb(figure, "ArmL", {-0.13f, kShoulderHeight, 0}, 0.28f, 0.07f);
  Limb(figure, "ArmR", {0.13f, kShoulderHeight, 0}, 0.28f, 0.07f);
  Limb(figure, "LegL", {-0.06f, kHipHeight, 0}, kHipHeight, 0.09f);
  Limb(figure, "LegR", {0.06f, kHipHeight, 0}, kHipHeight, 0.09f);

  auto& animator = root.AddComponent<engine::Animator>(StickmenController());
  engine::SetFields(root.AddComponent<Game::Stickmens::Stickmen>(),
                    {{"_animator", animator},
                     {"_collider", capsule},
                     {"_agent", agent},
                     {"_splashParticleName", SPLASH_PARTICLE}});
  return root;
}

void BuildCrowd(GameObject& place) {
  auto& agent = place.AddComponent<engine::NavMeshAgent>();
  // The anchor is no one: it slips through the crowd it leads.
  agent.SetRadius(0.05f);
  agent.SetHeight(kHeight);
  agent.SetSpeed(Game::Stickmens::Stickmen::RUN_SPEED);
  agent.SetAreaMask(1 << engine::NavMesh::kWalkable);
  GameObject& original = BuildStickmen(place.GetScene(), &place.GetTransform());
  original.SetName(STICKMEN_TEMPLATE_NAME);
  original.SetActive(false);
  engine::SetFields(
      place.AddComponent<Game::Stickmens::Group>(),
      {{"_agent", agent}, {"_template", *original.GetComponent<Game::Stickmens::Stickmen>()}});
}

}  // namespace Scenes::City

#include "scenes/city/stickmen_prefab.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/parts_renderer.h"
#include "game/city/crowds/gold_spawn.h"
#include "game/city/crowds/gold_stickmen.h"
#include "game/city/crowds/group.h"
#include "game/city/crowds/stickmen.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/figure_kit.h"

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
// crowd wears one of them. None is yellow: gold is for the gold stickmen.
constexpr std::array<Color, 5> kShirts = {
    Color{0.95f, 0.3f, 0.25f, 1}, Color{0.2f, 0.55f, 0.95f, 1}, Color{0.95f, 0.95f, 0.95f, 1},
    Color{0.3f, 0.8f, 0.4f, 1}, Color{0.85f, 0.4f, 0.9f, 1}};
const Color kSkin{0.98f, 0.84f, 0.7f, 1};
const Color kLimbs{0.16f, 0.16f, 0.24f, 1};

struct StickmenControllers {};

// "IsRun" switches between standing (breathing a little) and running (legs and arms swinging
// against each other, the body bobbing at every step; see Fold for the limbs of the stride).
std::shared_ptr<const engine::AnimatorController> StickmenController() {
  return Art::Once<StickmenControllers>([] {
    return PosedRestOrRunController("Idle", kBreath, 1.03f, kStride,
                                    {PoseBob("Body", kStride, 0, 0.04f), PoseStride(kStride)});
  });
}

// The colours of one figure.
struct Look {
  Color skin;
  Color shirt;
  Color limbs;
};

const Color kGold{1.0f, 0.78f, 0.12f, 1};
const Color kGoldLimbs{0.92f, 0.62f, 0.08f, 1};
const Color kChestWood{0.55f, 0.32f, 0.14f, 1};

// A limb hanging from its joint: the pivot swings, the capsule below it is the limb. The pivot is
// also the limb's ragdoll body, kinematic and without a live collider until the figure burns.
GameObject& Limb(engine::Transform& body, const char* name, const Vector3& joint, float length,
                 float thickness, const Color& color) {
  GameObject& pivot = Art::Anchor(body, name, joint);
  Art::Part(pivot.GetTransform(), "Part", Art::Shape::Capsule, Art::Flat(color),
            {0, -length / 2, 0}, {thickness, length, thickness});
  return pivot;
}

// The parts every figure has, under a "Body" that the animation moves, on a root that the
// monster touches and that the agent moves.
struct Figure {
  GameObject* root = nullptr;
  engine::Transform* body = nullptr;
  engine::Animator* animator = nullptr;
  engine::PartsRenderer* drawn = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  std::vector<GameObject*> parts;  // head, torso, then the limbs' pivots
};

Figure BuildFigure(engine::Scene& scene, engine::Transform* parent, const char* prefab,
                   const Look& look, float speed) {
  Figure f;
  f.root = &scene.CreateObject(prefab, parent);
  GameObject& root = *f.root;
  root.SetTag(STICKMEN_TAG);
  const FigureBody touched =
      AddFigureBody(root, kRadius, kHeight,
                    {kRadius, speed, 12 * speed / Game::Stickmens::Stickmen::RUN_SPEED, 720});
  f.capsule = touched.capsule;
  f.agent = touched.agent;

  f.body = &Art::Anchor(root.GetTransform(), "Body").GetTransform();
  f.parts.push_back(&Art::Part(*f.body, "Head", Art::Shape::Sphere, Art::Flat(look.skin),
                               {0, 0.71f, 0}, Vector3(0.18f)));
  f.parts.push_back(&Art::Part(*f.body, "Torso", Art::Shape::Capsule, Art::Flat(look.shirt),
                               {0, 0.5f, 0}, {0.2f, 0.32f, 0.14f}));
  f.parts.push_back(&Limb(*f.body, "ArmL", {-0.13f, kShoulderHeight, 0}, 0.28f, 0.07f, look.limbs));
  f.parts.push_back(&Limb(*f.body, "ArmR", {0.13f, kShoulderHeight, 0}, 0.28f, 0.07f, look.limbs));
  f.parts.push_back(&Limb(*f.body, "LegL", {-0.06f, kHipHeight, 0}, kHipHeight, 0.09f, look.limbs));
  f.parts.push_back(&Limb(*f.body, "LegR", {0.06f, kHipHeight, 0}, kHipHeight, 0.09f, look.limbs));
  f.animator = &root.AddComponent<engine::Animator>(StickmenController());
  return f;
}

// What the figure keeps to in any pose, in its root's space at a body scale of 1: the swinging
// limbs reach out in front and behind, the bob and the breath lift the head a little.
const engine::Bounds kPoseBounds{{0, 0.42f, 0}, {0.25f, 0.45f, 0.3f}};

// The figure, once all its parts are built, is drawn by one renderer on its root (see FoldFigure):
// a crowd runs without an object per limb.
void Fold(Figure& f) {
  const float scale = f.body->LocalScale().y;
  f.drawn = &FoldFigure(
      *f.root, *f.body, {kPoseBounds.center * scale, kPoseBounds.extents * scale}, *f.animator,
      {{"Body/LegL", 35}, {"Body/LegR", -35}, {"Body/ArmL", -45}, {"Body/ArmR", 45}});
}

// The ragdoll's boxes are this much of what they hold: the parts meet at the joints, and boxes
// that overlap there would throw the corpse apart instead of letting it fall.
constexpr float kRagdollFit = 0.6f;

// Every part a loose body once burned: a box inside what it draws; body and box sleep until then.
void MakeRagdoll(const Figure& f, std::vector<engine::FieldValue>& bodies,
                 std::vector<engine::FieldValue>& colliders) {
  for (GameObject* part : f.parts) {
    auto& limb = part->AddComponent<engine::Rigidbody>();
    limb.SetIsKinematic(true);
    limb.SetUseGravity(false);
    limb.SetMass(0.1f);
    // Asleep, the physics world does not watch it: a running crowd's limbs move every frame.
    limb.SetEnabled(false);
    auto& box = part->AddComponent<engine::BoxCollider>();
    // A head or a torso draws itself (its scale is its size); a limb's pivot holds its capsule.
    box.SetSize(Vector3(kRagdollFit));
    if (const engine::Transform* drawn = part->GetTransform().Find("Part")) {
      box.SetSize(drawn->LocalScale() * kRagdollFit);
      box.SetCenter(drawn->LocalPosition());
    }
    box.SetEnabled(false);
    bodies.emplace_back(limb);
    colliders.emplace_back(box);
  }
}

// The figure's drawing first, then its parts' own renderers (they draw once it unfolds).
std::vector<engine::FieldValue> Renderers(const Figure& f) {
  std::vector<engine::FieldValue> renderers;
  renderers.emplace_back(*f.drawn);
  for (engine::MeshRenderer* r : f.root->GetComponentsInChildren<engine::MeshRenderer>(true))
    renderers.emplace_back(*r);
  return renderers;
}

}  // namespace

GameObject& BuildStickmen(engine::Scene& scene, engine::Transform* parent) {
  const Color shirt =
      kShirts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kShirts.size())))];
  Figure f = BuildFigure(scene, parent, STICKMEN_PREFAB, {kSkin, shirt, kLimbs},
                         Game::Stickmens::Stickmen::RUN_SPEED);
  std::vector<engine::FieldValue> bodies, colliders, flames;
  MakeRagdoll(f, bodies, colliders);
  Fold(f);
  // A flame on the head and on every limb; the burst of catching fire comes out of the torso.
  for (std::size_t i = 0; i < f.parts.size(); ++i)
    if (i != 1) flames.emplace_back(*f.parts[i]);
  engine::SetFields(f.root->AddComponent<Game::Stickmens::Stickmen>(),
                    {{"_animator", *f.animator},
                     {"_collider", *f.capsule},
                     {"_agent", *f.agent},
                     {"_splashParticleName", SPLASH_PARTICLE},
                     {"_ragdoll", bodies},
                     {"_ragdollCollider", colliders},
                     {"_mesh", Renderers(f)},
                     {"_figure", *f.drawn},
                     {"_fireMain", *f.parts[1]},
                     {"_fireIdle", flames},
                     {"_iceParticleName", ICE_PARTICLE},
                     {"_stoneParticleName", STONE_PARTICLE}});
  return *f.root;
}

GameObject& BuildGoldStickmen(engine::Scene& scene, engine::Transform* parent) {
  Figure f = BuildFigure(scene, parent, GOLD_STICKMEN_PREFAB, {kGold, kGold, kGoldLimbs},
                         Game::Stickmens::GoldStickmen::RUN_SPEED);
  // A little taller than the crowds, with the chest on its back.
  f.body->SetLocalScale(Vector3(1.2f));
  Art::Part(*f.body, "Chest", Art::Shape::Box, Art::Flat(kChestWood), {0, 0.52f, 0.14f},
            {0.26f, 0.2f, 0.16f});
  Art::Part(*f.body, "ChestBand", Art::Shape::Box, Art::Flat(kGold), {0, 0.55f, 0.14f},
            {0.28f, 0.05f, 0.18f});
  Fold(f);
  engine::SetFields(f.root->AddComponent<Game::Stickmens::GoldStickmen>(),
                    {{"_animator", *f.animator},
                     {"_collider", *f.capsule},
                     {"_agent", *f.agent},
                     {"_splashParticleName", GOLD_SPLASH_PARTICLE}});
  return *f.root;
}

namespace {

// The anchor is no one: it slips through the crowd it leads.
engine::NavMeshAgent& AnchorAgent(GameObject& place, float speed) {
  auto& agent = place.AddComponent<engine::NavMeshAgent>();
  agent.SetRadius(0.05f);
  agent.SetHeight(kHeight);
  agent.SetSpeed(speed);
  agent.SetAreaMask(1 << engine::NavMesh::kWalkable);
  return agent;
}

}  // namespace

void BuildCrowd(GameObject& place) {
  auto& agent = AnchorAgent(place, Game::Stickmens::Stickmen::RUN_SPEED);
  GameObject& original = BuildStickmen(place.GetScene(), &place.GetTransform());
  original.SetName(STICKMEN_TEMPLATE_NAME);
  original.SetActive(false);
  engine::SetFields(
      place.AddComponent<Game::Stickmens::Group>(),
      {{"_agent", agent}, {"_template", *original.GetComponent<Game::Stickmens::Stickmen>()}});
}

void BuildGoldSpawn(GameObject& place) {
  auto& agent = AnchorAgent(place, Game::Stickmens::GoldStickmen::RUN_SPEED);
  GameObject& original = BuildGoldStickmen(place.GetScene(), &place.GetTransform());
  original.SetName(GOLD_STICKMEN_TEMPLATE_NAME);
  original.SetActive(false);
  engine::SetFields(
      place.AddComponent<Game::Stickmens::GoldSpawn>(),
      {{"_agent", agent},
       {"_goldStickmanTemplate", *original.GetComponent<Game::Stickmens::GoldStickmen>()}});
}

}  // namespace Scenes::City

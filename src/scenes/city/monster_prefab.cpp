/*
 * Builds the player's monster and its steering interface from code and registers both builders as
 * prefabs. The monster builder makes an inactive root with body and capsule, walks the catalogue
 * to hang one model per entry under it, adds attacks where a kit exists, and then links the
 * components by field name before it wakes the root. The models get their animator from one
 * controller function, whose parameter names come mostly from the gameplay classes that own them.
 * The controls builder lays a full-screen joystick and two countdown rings on a canvas of their
 * own; the joystick part can also be called separately.
 */
#include "scenes/city/monster_prefab.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/fields.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/city/attacks/normal_attack.h"
#include "game/city/player/base_character.h"
#include "game/city/player/boosters_controller.h"
#include "game/city/player/fail_animation.h"
#include "game/city/player/monster_info.h"
#include "game/city/player/point_holder.h"
#include "game/city/player/win_animation.h"
#include "game/progress/monsters_db.h"
#include "scenes/art/effects.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/sprites.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/monster_kit.h"

namespace Scenes::City {

using engine::AnimationCurve;
using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Under the level interface, so that its start overlay takes the first tap.
constexpr int CONTROLS_ORDER = 5;
// Sizes are in layout units of the canvas. The handle is derived from this one: 300 * 0.4 = 120.
constexpr float kJoystickDiameter = 300;
constexpr float kRingDiameter = 150;
// The body at scale 1: a capsule round a monster of about its catalogue size.
constexpr float kBodyRadius = 0.45f;
// The collider's centre and the points that coins and chests fly to are derived from this height,
// so changing it moves them too.
constexpr float kBodyHeight = 1.5f;

// An empty type used as the template argument of Art::Once in MonsterController; it carries no
// data.
struct MonsterControllers {};

// Takes pairs of time in seconds and height. The x and z curves hold a single key at 0, so the
// movement is purely vertical. For a looping state the first and last heights should match, or the
// model jumps at each repeat.
AnimationTrack Bob(std::initializer_list<std::pair<float, float>> heights) {
  return AnimationTrack::Position(Art::Through({{0, 0}}), Art::Through(heights),
                                  Art::Through({{0, 0}}));
}

// "IsRun" switches between standing and running; the melee swing's "IsAttack" holds the attack
// move for as long as it is set; "Attack" plays the one-shot swing from anywhere and goes back to
// standing at its end. The end of a level fires "OnWin" (the victory dance, kept up) or "OnFail"
// (the staged last swing at the SWAT officer).
std::shared_ptr<const engine::AnimatorController> MonsterController() {
  return Art::Once<MonsterControllers>([] {
    auto c = std::make_shared<engine::AnimatorController>();
    // Taking the names from the gameplay classes keeps the controller in step with the code that
    // sets them. "Attack" is a plain literal here, and names both a trigger and a state.
    c->AddBool(Game::Player::MonsterInfo::IS_RUN);
    c->AddBool(Game::Player::MonsterAttacks::NormalAttack::IS_ATTACK);
    c->AddTrigger("Attack");
    c->AddTrigger(Game::Player::WinAnimation::ON_WIN);
    c->AddTrigger(Game::Player::FailAnimation::ON_FAIL);
    // The last key falls on the state's length, 1.6 s, and returns to height 0, so the loop closes
    // without a jump. The other states follow the same pattern; a changed length needs its keys
    // changed as well.
    c->AddState("Idle", 1.6f, true).AddTrack(Bob({{0, 0}, {0.8f, 0.02f}, {1.6f, 0}}));
    c->AddState("Run", 0.4f, true).AddTrack(Bob({{0, 0}, {0.2f, 0.08f}, {0.4f, 0}}));
    c->AddState("Attack", 0.5f)
        .AddTrack(AnimationTrack::EulerAngles(Art::Through({{0, 0}, {0.2f, -18}, {0.5f, 0}}),
                                              Art::Through({{0, 0}}), Art::Through({{0, 0}})));
    // Loops, unlike "Attack", because it lasts as long as the bool stays set. It tilts about x the
    // opposite way, to 24 degrees at 0.2 s against -18 there.
    c->AddState("Swing", 0.5f, true)
        .AddTrack(AnimationTrack::EulerAngles(Art::Through({{0, 0}, {0.2f, 24}, {0.5f, 0}}),
                                              Art::Through({{0, 0}}), Art::Through({{0, 0}})));
    c->AddState("Victory", 0.8f, true).AddTrack(Bob({{0, 0}, {0.4f, 0.3f}, {0.8f, 0}}));
    c->AddTransition("Idle", "Run").IfTrue(Game::Player::MonsterInfo::IS_RUN);
    c->AddTransition("Run", "Idle").IfFalse(Game::Player::MonsterInfo::IS_RUN);
    // Exit time 1 is the end of the state, so the whole 0.5 s swing plays before standing resumes.
    c->AddTransition("Attack", "Idle").AtExitTime(1);
    c->AddTransition("Idle", "Swing").IfTrue(Game::Player::MonsterAttacks::NormalAttack::IS_ATTACK);
    c->AddTransition("Run", "Swing").IfTrue(Game::Player::MonsterAttacks::NormalAttack::IS_ATTACK);
    // Leaves for "Idle" even if the monster is still running; the "Idle" to "Run" transition then
    // picks the run up again.
    c->AddTransition("Swing", "Idle")
        .IfFalse(Game::Player::MonsterAttacks::NormalAttack::IS_ATTACK);
    c->AddAnyStateTransition("Attack").IfTrigger("Attack");
    c->AddAnyStateTransition("Attack").IfTrigger(Game::Player::FailAnimation::ON_FAIL);
    // "Victory" has no transition out of its own, so it loops until one of the any-state triggers
    // fires.
    c->AddAnyStateTransition("Victory").IfTrigger(Game::Player::WinAnimation::ON_WIN);
    return c;
  });
}

// The second colour repeats the first with alpha 0, so the particles fade out without changing
// hue. The object is a child of the model and therefore takes on its scale.
engine::ParticleSystem& BoosterEffect(GameObject& model, const char* name, const Color& color) {
  GameObject& object = model.GetScene().CreateObject(name, &model.GetTransform());
  engine::ParticleSystem& effect =
      Art::Aura(object, {color, {color.r, color.g, color.b, 0}}, 0.5f, 30, 0.12f, 0.8f, 0.6f);
  // Without this the effect could start as soon as the root is activated, before a booster has
  // been collected.
  effect.Main().playOnAwake = false;
  return effect;
}

// Takes the catalogue record ::MonsterInfo and returns the component Game::Player::MonsterInfo,
// two different types. Gives nullptr, with nothing added to the root, when there are no resources
// or the prefab cannot be instantiated; the caller reports it.
Game::Player::MonsterInfo* BuildModel(GameObject& root, const ::MonsterInfo& monster) {
  const engine::Resources* resources = root.GetWorld().Get<engine::Resources>();
  GameObject* model =
      resources ? resources->InstantiatePrefab(monster.model, root.GetTransform()) : nullptr;
  if (!model) return nullptr;
  model->SetName(monster.model);
  model->GetTransform().SetLocalScale(Vector3(monster.upgradesInfo.baseSize));
  auto& animator = model->AddComponent<engine::Animator>(MonsterController());
  auto& info = model->AddComponent<Game::Player::MonsterInfo>();
  // Fields are matched by string, so renaming a member of the component means changing the name
  // here too.
  engine::SetFields(
      info, {{"animator", animator},
             {"boosterGrowParticle", BoosterEffect(*model, "GrowBoost", {0.55f, 1, 0.4f, 0.9f})},
             {"boosterSpeedParticle", BoosterEffect(*model, "SpeedBoost", {0.4f, 0.8f, 1, 0.9f})}});
  return &info;
}

GameObject& BuildMonster(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(MONSTER_PREFAB, parent);
  // Built asleep: the model is chosen when the root comes alive, with every field set.
  root.SetActive(false);
  root.SetTag(PLAYER_TAG);
  // The body's own ground ray starts inside it, and the camera's see-through ray ends in it.
  root.SetLayer(engine::Layers::kIgnoreRaycast);
  auto& body = root.AddComponent<engine::Rigidbody>();
  // Gravity off and rotation frozen: the body neither falls by itself nor topples when it hits
  // something.
  body.SetUseGravity(false);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto& capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(kBodyRadius);
  capsule.SetHeight(kBodyHeight);
  // Raised by half the height, 0.75, so that the capsule stands above the root's origin instead of
  // being centred on it.
  capsule.SetCenter({0, kBodyHeight / 2, 0});

  auto& character = root.AddComponent<Game::Player::BaseCharacter>();
  std::vector<engine::FieldValue> models;
  const engine::Resources* resources = scene.GetWorld().Get<engine::Resources>();
  // Find returns a pointer into this object, so it has to outlive the loop. Without resources it
  // is empty, which costs nothing more, since BuildModel fails in that case too.
  const MonsterKits kits = resources ? LoadMonsterKits(*resources) : MonsterKits{};
  for (const ::MonsterInfo& monster : MonstersDB::Current().monsters()) {
    Game::Player::MonsterInfo* model = BuildModel(root, monster);
    if (model) {
      if (const MonsterKit* kit = kits.Find(monster.model))
        BuildAttackKit(*kit, *model, body, character);
    } else {
      engine::Log::Error(engine::Log::Cat(MONSTER_PREFAB, ": no model \"", monster.model,
                                          "\" for the monster ", monster.name));
    }
    // A failed model is added as nullptr on purpose: it keeps list positions equal to catalogue
    // positions. If the third monster is missing, the fourth still sits at index 3.
    models.emplace_back(model);
  }
  // Character and boosters refer to each other, so both components must exist before either one's
  // fields are set.
  auto& boosters = root.AddComponent<Game::Player::BoostersController>();
  engine::SetFields(character, {{"_rigidbody", body},
                                {"_boosterController", boosters},
                                {"_monstres", engine::FieldValue::List(models)}});
  engine::SetFields(boosters, {{"_baseCharacter", character},
                               {"_growBoosterEase", AnimationCurve::EaseInOut(0, 0, 1, 1)}});
  // Collected coins and chests fly into the monster, at its chest height.
  GameObject& coins = scene.CreateObject("MoneyPoint", &root.GetTransform());
  // 1.5 * 0.6 = 0.9 above the root. The point hangs under the root and not under a model, so a
  // model's base size does not shift it.
  coins.GetTransform().SetLocalPosition({0, kBodyHeight * 0.6f, 0});
  engine::SetFields(root.AddComponent<Game::Player::MoneyHolder>(), {{"_point", coins}});
  GameObject& chests = scene.CreateObject("ChestPoint", &root.GetTransform());
  chests.GetTransform().SetLocalPosition({0, kBodyHeight * 0.6f, 0});
  engine::SetFields(root.AddComponent<Game::Player::ChestHolder>(), {{"_point", chests}});
  root.SetActive(true);
  return root;
}

// Shared by the joystick parts and the rings. They are not raycast targets, so a touch on them
// passes through to the joystick area.
engine::Image& Round(const std::string& name, engine::RectTransform& parent, float diameter,
                     const Color& color) {
  engine::Image& image = engine::ui::CreateImage(name, parent, {diameter, diameter}, color);
  image.SetSprite(Art::Disc());
  image.SetRaycastTarget(false);
  return image;
}

// A countdown ring above the joystick, hidden until its boost starts.
void BuildRing(engine::RectTransform& root, const char* name, float x, const Color& color) {
  engine::Image& ring = Round(name, root, kRingDiameter, color);
  engine::RectTransform& rect = *ring.GetRectTransform();
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  // The rings are centred at x -110 and 110, 220 apart; with a diameter of 150 that leaves a gap
  // of 70 between them.
  rect.SetAnchoredPosition({x, 560});
  ring.SetType(engine::Image::Type::Filled);
  ring.SetFillMethod(engine::Image::FillMethod::Radial360);
  ring.SetFillOrigin(2);
  // Hidden in two ways, by zero scale and by being inactive; showing a ring takes undoing both.
  ring.GetTransform().SetLocalScale(Vector3(0));
  ring.GetGameObject().SetActive(false);
}

GameObject& BuildControls(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, MONSTER_CONTROLS_PREFAB);
  canvas.SetSortingOrder(CONTROLS_ORDER);
  GameObject& root = canvas.GetGameObject();
  // With no parent the canvas stays where CreateCanvas put it.
  if (parent) root.GetTransform().SetParent(parent, false);
  engine::RectTransform& rect = engine::ui::RectOf(root);

  BuildFloatingJoystick(rect);

  BuildRing(rect, "GrowBoosterTimer", -110, {0.55f, 1, 0.4f, 1});
  BuildRing(rect, "SpeedBoosterTimer", 110, {0.4f, 0.8f, 1, 1});
  return root;
}

}  // namespace

engine::FloatingJoystick& BuildFloatingJoystick(engine::RectTransform& parent) {
  // The whole screen steers: where the thumb goes down the stick appears.
  engine::Image& area = engine::ui::CreateImage(JOYSTICK_PATH, parent, {0, 0}, {1, 1, 1, 0});
  area.GetRectTransform()->Stretch();
  engine::RectTransform& back =
      *Round("Background", *area.GetRectTransform(), kJoystickDiameter, {1, 1, 1, 0.25f})
           .GetRectTransform();
  back.SetAnchors({0.5f, 0}, {0.5f, 0});
  back.SetAnchoredPosition({0, 320});
  // A child of the background, so it moves along when the stick is placed under the thumb.
  engine::RectTransform& handle =
      *Round("Handle", back, kJoystickDiameter * 0.4f, {1, 1, 1, 0.7f}).GetRectTransform();
  auto& joystick = area.GetGameObject().AddComponent<engine::FloatingJoystick>();
  joystick.SetBackground(&back);
  joystick.SetHandleRect(&handle);
  joystick.SetDeadZone(0.05f);
  return joystick;
}

// The builders are private to this file, so other code gets the two prefabs by these names, after
// this has run.
void RegisterMonsterPrefabs(engine::Resources& resources) {
  resources.RegisterPrefab(MONSTER_PREFAB, BuildMonster);
  resources.RegisterPrefab(MONSTER_CONTROLS_PREFAB, BuildControls);
}

}  // namespace Scenes::City

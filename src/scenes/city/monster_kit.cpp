#include "scenes/city/monster_kit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/json_resources.h"
#include "game/city/attacks/fire_attack.h"
#include "game/city/attacks/ice_attack.h"
#include "game/city/attacks/laser_shot.h"
#include "game/city/attacks/normal_attack.h"
#include "game/city/attacks/pasive_attack.h"
#include "game/city/attacks/pasive_attack_particle.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/player/base_character.h"
#include "game/city/player/monster_info.h"
#include "scenes/art/effects.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"

namespace Scenes::City {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Kind = MonsterAttackKind;

namespace {

// Sizes in the model's own space (a model stands at its catalogue size, about 1.5 tall at 1):
// the search zone reaches a little past the monster's front, the swing's volume covers what
// its arms reach in front of it.
constexpr float kSearchRadius = 1.1f;
const Vector3 kSearchCenter{0, 0.7f, 0.55f};
const Vector3 kSwingSize{1.3f, 1.3f, 0.9f};
const Vector3 kSwingCenter{0, 0.7f, 0.75f};

// The attack rigs sit on the model, apart from the rays of the ground and of the see-through line.
GameObject& AttackObject(GameObject& parent, const char* name) {
  GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
  object.SetLayer(engine::Layers::kIgnoreRaycast);
  return object;
}

engine::SphereCollider& Zone(GameObject& object, float radius, const Vector3& center) {
  auto& zone = object.AddComponent<engine::SphereCollider>();
  zone.SetIsTrigger(true);
  zone.SetRadius(radius);
  zone.SetCenter(center);
  return zone;
}

engine::BoxCollider& Volume(GameObject& parent, const char* name, const char* tag,
                            const Vector3& size, const Vector3& center) {
  GameObject& object = AttackObject(parent, name);
  object.SetTag(tag);
  auto& volume = object.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize(size);
  volume.SetCenter(center);
  return volume;
}

void BuildMelee(Game::Player::MonsterInfo& model, engine::Rigidbody& body,
                Game::Player::BaseCharacter& character) {
  GameObject& object = AttackObject(model.GetGameObject(), "NormalAttack");
  Zone(object, kSearchRadius, kSearchCenter);
  engine::BoxCollider& swing = Volume(
      object, "AttackCollider", Game::Player::MonsterAttacks::NormalAttack::ATTACK_COLLIDER_TAG,
      kSwingSize, kSwingCenter);
  auto& melee = object.AddComponent<Game::Player::MonsterAttacks::NormalAttack>();
  engine::SetFields(melee, {{"_rigidbody", body},
                            {"_baseCharacter", character},
                            {"_animator", model.animator.Get()},
                            {"_monsterInfo", model},
                            {"_attackColliders", engine::FieldValue::List({swing})}});
  model.normalAttackController = &melee;
}

// A breath reaches further than the arms: a long box ahead of the mouth, its zone a little
// longer still.
const Vector3 kBreathZoneSize{1.6f, 1.6f, 3.2f};
const Vector3 kBreathZoneCenter{0, 0.8f, 1.9f};
const Vector3 kBreathSize{1.2f, 1.2f, 2.6f};
const Vector3 kBreathCenter{0, 0.8f, 1.6f};

// A cloud of big soft particles before the mouth, bright enough to read on a
// phone: orange to red for the flame, white to ice blue for the frost.
engine::ParticleSystem& Breath(GameObject& object, const engine::Color& from,
                               const engine::Color& to) {
  GameObject& effect = object.GetScene().CreateObject("Effect", &object.GetTransform());
  effect.GetTransform().SetLocalPosition({0, 0.8f, 0.5f});
  engine::ParticleSystem& breath = Art::Aura(effect, {from, to}, 0.6f, 90, 0.45f, 1.5f, 0.5f);
  breath.Main().playOnAwake = false;
  return breath;
}

template <class Attack>
void BuildBreath(Game::Player::MonsterInfo& model, Game::Player::BaseCharacter& character,
                 const char* name, const char* tag, const char* particleField,
                 const char* damageField, const engine::Color& from, const engine::Color& to) {
  GameObject& object = AttackObject(model.GetGameObject(), name);
  auto& zone = object.AddComponent<engine::BoxCollider>();
  zone.SetIsTrigger(true);
  zone.SetSize(kBreathZoneSize);
  zone.SetCenter(kBreathZoneCenter);
  engine::BoxCollider& damage = Volume(object, "Damage", tag, kBreathSize, kBreathCenter);
  engine::ParticleSystem& effect = Breath(object, from, to);
  engine::SetFields(object.AddComponent<Attack>(), {{"_monsterInfo", model},
                                                    {"_baseCharacter", character},
                                                    {particleField, effect},
                                                    {damageField, damage}});
}

// ---- the laser ----

// The laser sits at the eye, level with it; its beam runs along the laser's own x, which the
// linked pose turns to the model's front.
const Vector3 kEyePosition{0, 0.88f, 0.22f};
constexpr float kBeamLength = 6;
constexpr float kBeamWidth = 0.3f;
constexpr float kAimTime = 1.2f;
constexpr float kShotTime = 0.9f;
constexpr float kRestTime = 1.4f;
const Color kBeamRed{1, 0.15f, 0.1f, 1};
const Color kBeamCore{1, 0.85f, 0.8f, 1};
constexpr const char* kBeam = "Beam";
constexpr const char* kGlow = "Glow";

struct LaserControllers {};
struct AuraControllers {};

// The beam's damage volume, reached from the animated laser when a shot starts or ends.
void SetBeam(GameObject& laser, bool on) {
  if (engine::Transform* beam = laser.GetTransform().Find(kBeam))
    if (auto* volume = beam->GetGameObject().GetComponent<engine::Collider>())
      volume->SetEnabled(on);
}

void Unlink(GameObject& laser, const engine::AnimationCue&) {
  SetBeam(laser, true);
  if (auto* shot = laser.GetComponent<Game::Player::MonsterAttacks::LaserShot>()) shot->Unlink();
}
void Link(GameObject& laser, const engine::AnimationCue&) {
  SetBeam(laser, false);
  if (auto* shot = laser.GetComponent<Game::Player::MonsterAttacks::LaserShot>()) shot->Link();
}

engine::AnimationTrack BeamLength(std::initializer_list<std::pair<float, float>> lengths) {
  return engine::AnimationTrack::Scale(Art::Through(lengths), Art::Through({{0, 1}}),
                                       Art::Through({{0, 1}}))
      .At(kBeam);
}

// Aim: the eye glows brighter; shot: the beam shoots out to its length at once, holds and
// draws back, fixed where it was fired; rest. "IsFinished" ends it from anywhere, the laser
// linked back and the beam off.
std::shared_ptr<const engine::AnimatorController> LaserController() {
  return Art::Once<LaserControllers>([] {
    using Game::Player::MonsterAttacks::LaserShot;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(LaserShot::IS_FINISHED);
    c->AddState("Aim", kAimTime)
        .AddTrack(BeamLength({{0, 0.01f}}))
        .AddTrack(Art::ScaleThrough({{0, 0.1f}, {kAimTime, 0.45f}}).At(kGlow));
    c->AddState("Shot", kShotTime)
        .AddCue(0, "Unlink", Unlink)
        .AddCue(kShotTime, "Link", Link)
        .AddTrack(
            BeamLength({{0, 0.01f}, {0.12f, kBeamLength}, {0.7f, kBeamLength}, {kShotTime, 0.01f}}))
        .AddTrack(Art::ScaleThrough({{0, 0.5f}, {kShotTime, 0.2f}}).At(kGlow));
    c->AddState("Rest", kRestTime)
        .AddTrack(BeamLength({{0, 0.01f}}))
        .AddTrack(Art::ScaleThrough({{0, 0.15f}, {kRestTime, 0.1f}}).At(kGlow));
    c->AddState("Finished", 0.2f)
        .AddCue(0, "Link", Link)
        .AddTrack(BeamLength({{0, 0.01f}}))
        .AddTrack(Art::ScaleThrough({{0, 0.1f}, {0.2f, 0}}).At(kGlow));
    c->AddTransition("Aim", "Shot").AtExitTime(1);
    c->AddTransition("Shot", "Rest").AtExitTime(1);
    c->AddTransition("Rest", "Aim").AtExitTime(1);
    c->AddAnyStateTransition("Finished").IfTrue(LaserShot::IS_FINISHED);
    return c;
  });
}

// A red beam with a pale core, additive so that it reads against the streets, and a glow at the
// eye that swells while the laser aims. The "Fire" volume along it burns what it sweeps.
void BuildLaser(Game::Player::MonsterInfo& model) {
  GameObject& eye = AttackObject(model.GetGameObject(), "LaserEye");
  eye.GetTransform().SetLocalPosition(kEyePosition);
  GameObject& laser = AttackObject(eye, "LaserShot");
  laser.GetTransform().SetLocalEulerAngles(
      {0, Game::Player::MonsterAttacks::LaserShot::LINKED_YAW, 0});
  GameObject& beam = AttackObject(laser, kBeam);
  beam.SetTag(Game::Player::MonsterAttacks::FireAttack::FIRE_TAG);
  beam.GetTransform().SetLocalScale({0.01f, 1, 1});
  auto& volume = beam.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize({1, kBeamWidth, kBeamWidth});
  volume.SetCenter({0.5f, 0, 0});
  volume.SetEnabled(false);
  Art::Part(beam.GetTransform(), "Ray", Art::Shape::Cylinder, Art::Light(kBeamRed), {0.5f, 0, 0},
            {kBeamWidth * 0.6f, 1, kBeamWidth * 0.6f}, {0, 0, 90});
  Art::Part(beam.GetTransform(), "Core", Art::Shape::Cylinder, Art::Light(kBeamCore), {0.5f, 0, 0},
            {kBeamWidth * 0.25f, 1, kBeamWidth * 0.25f}, {0, 0, 90});
  Art::Part(laser.GetTransform(), kGlow, Art::Shape::Sphere, Art::Light(kBeamRed), {0, 0, 0},
            Vector3(0.1f));
  auto& animator = laser.AddComponent<engine::Animator>(LaserController());
  engine::SetFields(laser.AddComponent<Game::Player::MonsterAttacks::LaserShot>(),
                    {{"_laser", animator}, {"_monsterInfo", model}});
}

// ---- the aura and the burst ----

// The aura's volume: a sphere round the monster's feet that swells and shrinks, drawn as a flat
// dome (the half under the street is never seen).
constexpr float kAuraRadius = 1.4f;
constexpr float kAuraFlatten = 0.45f;
constexpr float kAuraPulse = 2.0f;
constexpr const char* kAuraVolume = "Volume";

struct AuraLook {
  Color dome, from, to;
};
AuraLook LookOf(AuraElement element) {
  if (element == AuraElement::Stone)
    return {{0.62f, 0.5f, 0.36f, 0.45f}, {0.85f, 0.72f, 0.55f, 1}, {0.4f, 0.33f, 0.25f, 0}};
  return {{0.45f, 1, 0.2f, 0.3f}, {0.7f, 1, 0.3f, 1}, {0.2f, 0.8f, 0.1f, 0}};
}
const char* TagOf(AuraElement element) {
  return element == AuraElement::Stone ? Game::Player::MonsterAttacks::PasiveAttack::STONE_TAG
                                       : Game::Player::MonsterAttacks::PasiveAttack::ACID_TAG;
}

void SetAura(GameObject& aura, bool on) {
  engine::Transform* volume = aura.GetTransform().Find(kAuraVolume);
  if (!volume) return;
  if (auto* collider = volume->GetGameObject().GetComponent<engine::Collider>())
    collider->SetEnabled(on);
  if (auto* effect = volume->GetGameObject().GetComponent<engine::ParticleSystem>()) {
    if (on)
      effect->Play();
    else
      effect->Stop();
  }
}

engine::AnimationTrack AuraSize(std::initializer_list<std::pair<float, float>> radii) {
  return Art::ScaleThrough(radii).At(kAuraVolume);
}

// Wake: the volume comes up round the monster; then it breathes in and out for as long as the
// aura runs; "IsFinished" lets it die down, the volume off.
std::shared_ptr<const engine::AnimatorController> AuraController() {
  return Art::Once<AuraControllers>([] {
    using Game::Player::MonsterAttacks::PasiveAttack;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(PasiveAttack::IS_FINISHED);
    c->AddState("Wake", 0.4f)
        .AddCue(0, "On", [](GameObject& aura, const engine::AnimationCue&) { SetAura(aura, true); })
        .AddTrack(AuraSize({{0, 0.01f}, {0.4f, kAuraRadius * 0.7f}}));
    c->AddState("Pulse", kAuraPulse, true)
        .AddTrack(AuraSize({{0, kAuraRadius * 0.7f},
                            {kAuraPulse * 0.5f, kAuraRadius},
                            {kAuraPulse, kAuraRadius * 0.7f}}));
    c->AddState("Finished", 0.4f)
        .AddCue(0, "Off",
                [](GameObject& aura, const engine::AnimationCue&) { SetAura(aura, false); })
        .AddTrack(AuraSize({{0, kAuraRadius * 0.7f}, {0.4f, 0.01f}}));
    c->AddTransition("Wake", "Pulse").AtExitTime(1);
    c->AddAnyStateTransition("Finished").IfTrue(PasiveAttack::IS_FINISHED);
    return c;
  });
}

// A see-through dome in the element's colour, with bubbles (acid) or grit (stone) rising out of
// it, tagged with the element so that what it touches dissolves or turns to stone.
void BuildAura(Game::Player::MonsterInfo& model, AuraElement element) {
  const AuraLook look = LookOf(element);
  GameObject& aura = AttackObject(model.GetGameObject(), "PasiveAttack");
  GameObject& volume = AttackObject(aura, kAuraVolume);
  volume.SetTag(TagOf(element));
  volume.GetTransform().SetLocalScale(Vector3(0.01f));
  auto& sphere = volume.AddComponent<engine::SphereCollider>();
  sphere.SetIsTrigger(true);
  sphere.SetRadius(1);
  sphere.SetEnabled(false);
  Art::Part(volume.GetTransform(), "Dome", Art::Shape::Sphere, Art::SeeThrough(look.dome, false),
            {0, 0, 0}, {2, 2 * kAuraFlatten, 2});
  engine::ParticleSystem& rising =
      Art::Aura(volume, {look.from, look.to}, 0.9f, 40, 0.16f, 0.9f, 0.9f);
  rising.Main().playOnAwake = false;
  auto& animator = aura.AddComponent<engine::Animator>(AuraController());
  engine::SetFields(aura.AddComponent<Game::Player::MonsterAttacks::PasiveAttack>(),
                    {{"_passiveAttackAnimator", animator}, {"_monsterInfo", model}});
}

constexpr float kBurstTimer = 1.6f;

// A spray of heavy drops (acid) or grit (stone) thrown out round the monster every 1.6 s. The
// burst's object is tagged "Player": the particles hit what they land on as the monster does,
// passing through the monster's own body.
void BuildBurst(Game::Player::MonsterInfo& model, AuraElement element) {
  const AuraLook look = LookOf(element);
  GameObject& object = AttackObject(model.GetGameObject(), "PasiveAttackParticle");
  object.SetTag(Game::DestroyableObjects::DestroyableObject::PLAYER_TAG);
  object.GetTransform().SetLocalPosition({0, 0.6f, 0});
  object.GetTransform().SetLocalEulerAngles({-90, 0, 0});  // the half sphere it throws from, up
  // Big drops thrown up and out, so that they are seen flying before they land.
  engine::ParticleSystem& burst =
      Art::Burst(object, {look.from, look.to, engine::BillboardShape::SoftDisc, false}, 0.3f, 40,
                 0.5f, 4.5f, 1.2f, 1.2f);
  burst.Main().drag = 0.4f;
  burst.Shape().shape = engine::EmitterShape::Hemisphere;
  engine::ParticleCollisionSettings& hits = burst.Collision();
  hits.enabled = true;
  hits.collidesWith = engine::LayerMask::Everything().Without(engine::Layers::kIgnoreRaycast);
  hits.lifetimeLoss = 1;
  engine::SetFields(object.AddComponent<Game::Player::MonsterAttacks::PasiveAttackParticle>(),
                    {{"_monsterInfo", model},
                     {"_passiveAttackParticle", burst},
                     {"_timer", kBurstTimer},
                     {"_loopCall", true}});
}

// ---- the kits as data ----

struct KindName {
  MonsterAttackKind kind;
  std::string_view component;
};
constexpr std::array<KindName, 6> kKindNames{{{Kind::Melee, "NormalAttack"},
                                              {Kind::Fire, "FireAttack"},
                                              {Kind::Ice, "IceAttack"},
                                              {Kind::Laser, "LaserShot"},
                                              {Kind::Aura, "PasiveAttack"},
                                              {Kind::Burst, "PasiveAttackParticle"}}};

std::string KnownComponents() {
  std::string names;
  for (const KindName& k : kKindNames)
    names += (names.empty() ? "" : ", ") + std::string(k.component);
  return names;
}

using Json = nlohmann::ordered_json;

std::optional<MonsterKit> ReadKit(const Json& entry, const std::string& where,
                                  const MonsterKits& read, std::vector<std::string>& errors) {
  if (!entry.is_object()) {
    errors.push_back(where + ": a kit must be an object");
    return std::nullopt;
  }
  const auto model = entry.find("model");
  if (model == entry.end() || !model->is_string() || model->get<std::string>().empty()) {
    errors.push_back(where + ": \"model\" must be a non-empty string");
    return std::nullopt;
  }
  MonsterKit kit;
  kit.model = model->get<std::string>();
  const std::string at = where + " \"" + kit.model + "\"";
  if (read.Find(kit.model)) {
    errors.push_back(at + ": the model already has a kit");
    return std::nullopt;
  }
  const auto attacks = entry.find("attacks");
  if (attacks == entry.end() || !attacks->is_array()) {
    errors.push_back(at + ": \"attacks\" must be an array of attack component names");
    return std::nullopt;
  }
  for (const Json& name : *attacks) {
    const std::optional<MonsterAttackKind> kind =
        name.is_string() ? AttackKindNamed(name.get<std::string>()) : std::nullopt;
    if (!kind) {
      errors.push_back(at + ": " + name.dump() +
                       " is no attack component (known: " + KnownComponents() + ")");
    } else if (std::find(kit.attacks.begin(), kit.attacks.end(), *kind) != kit.attacks.end()) {
      errors.push_back(at + ": " + name.dump() + " is named twice");
    } else {
      kit.attacks.push_back(*kind);
    }
  }
  if (const auto aura = entry.find("aura"); aura != entry.end()) {
    if (*aura == "Acid")
      kit.aura = AuraElement::Acid;
    else if (*aura == "Stone")
      kit.aura = AuraElement::Stone;
    else
      errors.push_back(at + ": \"aura\" " + aura->dump() + " must be \"Acid\" or \"Stone\"");
  }
  const bool needsAura =
      std::find(kit.attacks.begin(), kit.attacks.end(), Kind::Aura) != kit.attacks.end();
  if (needsAura && kit.aura == AuraElement::None) {
    errors.push_back(at + ": PasiveAttack needs an \"aura\", \"Acid\" or \"Stone\"");
    std::erase(kit.attacks, Kind::Aura);
  }
  return kit;
}

}  // namespace

const MonsterKit* MonsterKits::Find(std::string_view model) const {
  for (const MonsterKit& kit : kits)
    if (kit.model == model) return &kit;
  return nullptr;
}

std::optional<MonsterAttackKind> AttackKindNamed(std::string_view component) {
  for (const KindName& k : kKindNames)
    if (k.component == component) return k.kind;
  return std::nullopt;
}

MonsterKits ReadMonsterKits(const Json& document, std::vector<std::string>& errors) {
  MonsterKits read;
  const auto list = document.is_object() ? document.find("_kits") : document.end();
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    errors.push_back("the document must be an object with a \"_kits\" array");
    return read;
  }
  for (std::size_t i = 0; i < list->size(); ++i)
    if (std::optional<MonsterKit> kit =
            ReadKit((*list)[i], "_kits[" + std::to_string(i) + "]", read, errors))
      read.kits.push_back(std::move(*kit));
  return read;
}

MonsterKits LoadMonsterKits(const engine::Resources& resources) {
  const std::optional<Json> document = engine::LoadJson(resources, MONSTER_KITS_RESOURCE);
  if (!document) {
    engine::Log::Error(engine::Log::Cat("\"", MONSTER_KITS_RESOURCE,
                                        "\" could not be read; the monsters fight with their "
                                        "bodies alone"));
    return {};
  }
  std::vector<std::string> errors;
  MonsterKits kits = ReadMonsterKits(*document, errors);
  for (const std::string& error : errors)
    engine::Log::Error(engine::Log::Cat(MONSTER_KITS_RESOURCE, ": ", error));
  return kits;
}

void BuildAttackKit(const MonsterKit& kit, Game::Player::MonsterInfo& model,
                    engine::Rigidbody& body, Game::Player::BaseCharacter& character) {
  for (const MonsterAttackKind kind : kit.attacks) switch (kind) {
      case Kind::Melee:
        BuildMelee(model, body, character);
        break;
      case Kind::Fire:
        BuildBreath<Game::Player::MonsterAttacks::FireAttack>(
            model, character, "FireAttack", Game::Player::MonsterAttacks::FireAttack::FIRE_TAG,
            "_fireParticle", "_fireDamage", {1, 0.75f, 0.2f, 1}, {0.9f, 0.15f, 0.05f, 0});
        break;
      case Kind::Ice:
        BuildBreath<Game::Player::MonsterAttacks::IceAttack>(
            model, character, "IceAttack", Game::Player::MonsterAttacks::IceAttack::ICE_TAG,
            "_iceParticle", "_iceDamage", {1, 1, 1, 1}, {0.45f, 0.8f, 1, 0});
        break;
      case Kind::Laser:
        BuildLaser(model);
        break;
      case Kind::Aura:
        BuildAura(model, kit.aura);
        break;
      case Kind::Burst:
        BuildBurst(model, kit.aura);
        break;
    }
}

}  // namespace Scenes::City

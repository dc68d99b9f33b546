#include "scenes/city/monster_kit.h"

#include <array>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/attacks/fire_attack.h"
#include "game/city/attacks/ice_attack.h"
#include "game/city/attacks/normal_attack.h"
#include "game/city/player/base_character.h"
#include "game/city/player/monster_info.h"
#include "scenes/art/effects.h"

namespace Scenes::City {

using engine::GameObject;
using engine::Vector3;
using Kind = MonsterAttackKind;

namespace {

constexpr std::array kMelee{Kind::Melee};
constexpr std::array kMeleeFire{Kind::Melee, Kind::Fire};
constexpr std::array kMeleeIce{Kind::Melee, Kind::Ice};
constexpr std::array kFire{Kind::Fire};
constexpr std::array kIce{Kind::Ice};

constexpr std::array<MonsterKit, 14> kKits{{
    {"[Dragon]", kMeleeFire},
    {"[Golem]", kMelee},
    {"[Gargoyle]", kMelee},
    {"[Yeti]", kMeleeIce},
    {"[Werewolf]", kMelee},
    {"[Vampire]", kMeleeIce},
    {"[Mummy]", kMelee},
    {"[Blob]", kMelee},
    {"[Kraken]", kIce},
    {"[Cyclops]", kMeleeFire},
    {"[Phoenix]", kFire},
    {"[Mushroom]", kMelee},
    {"[Minotaur]", kMelee},
    {"[Zombie]", kMelee},
}};

// Sizes in the model's own space (a model stands at its catalogue size, about 1.5 tall at 1):
// the search zone reaches a little past the monster's front, the swing's volume covers what
// its arms reach in front of it.
constexpr float kSearchRadius = 1.1f;
const Vector3 kSearchCenter{0, 0.7f, 0.55f};
const Vector3 kSwingSize{1.3f, 1.3f, 0.9f};
const Vector3 kSwingCenter{0, 0.7f, 0.75f};

// The attack rigs sit on the model, apart from the rays of the ground and of the see-through line.
GameObject& AttackObject(GameObject& model, const char* name) {
  GameObject& object = model.GetScene().CreateObject(name, &model.GetTransform());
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

}  // namespace

std::span<const MonsterAttackKind> KitOf(std::string_view model) {
  for (const MonsterKit& kit : kKits)
    if (kit.model == model) return kit.attacks;
  return {};
}

void BuildAttackKit(Game::Player::MonsterInfo& model, engine::Rigidbody& body,
                    Game::Player::BaseCharacter& character) {
  for (const MonsterAttackKind kind : KitOf(model.GetGameObject().Name())) switch (kind) {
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
    }
}

}  // namespace Scenes::City

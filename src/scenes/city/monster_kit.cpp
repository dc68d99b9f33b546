#include "scenes/city/monster_kit.h"

#include <array>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/city/attacks/normal_attack.h"
#include "game/city/player/base_character.h"
#include "game/city/player/monster_info.h"

namespace Scenes::City {

using engine::GameObject;
using engine::Vector3;
using Kind = MonsterAttackKind;

namespace {

constexpr std::array kMelee{Kind::Melee};

constexpr std::array<MonsterKit, 14> kKits{{
    {"[Dragon]", kMelee},
    {"[Golem]", kMelee},
    {"[Gargoyle]", kMelee},
    {"[Yeti]", kMelee},
    {"[Werewolf]", kMelee},
    {"[Vampire]", kMelee},
    {"[Mummy]", kMelee},
    {"[Blob]", kMelee},
    {"[Kraken]", kMelee},
    {"[Cyclops]", kMelee},
    {"[Phoenix]", kMelee},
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
    }
}

}  // namespace Scenes::City

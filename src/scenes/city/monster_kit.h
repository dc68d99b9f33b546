#pragma once
// The attacks each monster model carries in a city level and the builder that rigs a model with
// them: the search zones, the damage volumes with their tags, the effects and the animations of
// the laser and the aura.
//
// The kits are authored in "MonsterKits.json" beside the catalogue:
//   {"_kits": [ {"model": "[Golem]", "attacks": ["NormalAttack", "PasiveAttack"],
//                "aura": "Stone"}, ... ]}
// "attacks" names the attack components of Game::Player::MonsterAttacks the model carries:
// "NormalAttack", "FireAttack", "IceAttack", "LaserShot", "PasiveAttack" and
// "PasiveAttackParticle". "aura" ("Acid" or "Stone") is what the aura's volume is tagged and what
// the aura and the particle burst look like; a kit with "PasiveAttack" needs one. A model without
// a kit fights with its body alone.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
class Rigidbody;
}  // namespace engine
namespace Game::Player {
class BaseCharacter;
class MonsterInfo;
}  // namespace Game::Player

namespace Scenes::City {

enum class MonsterAttackKind { Melee, Fire, Ice, Laser, Aura, Burst };
enum class AuraElement { None, Acid, Stone };

inline constexpr const char* MONSTER_KITS_RESOURCE = "MonsterKits";

struct MonsterKit {
  std::string model;
  std::vector<MonsterAttackKind> attacks;
  AuraElement aura = AuraElement::None;
};

struct MonsterKits {
  std::vector<MonsterKit> kits;
  // The model's kit, nullptr for one without a kit.
  const MonsterKit* Find(std::string_view model) const;
};

// The attack a component name stands for ("LaserShot"), nullopt for a name that is none.
std::optional<MonsterAttackKind> AttackKindNamed(std::string_view component);

// Reads the kits. Every problem is added to `errors`, naming the entry: the document not shaped as
// above, a kit without a model or for a model that already has one, an attack that names no
// attack component or is named twice, an unknown aura, an aura attack without an aura. What is at
// fault is left out; the rest is read.
MonsterKits ReadMonsterKits(const nlohmann::ordered_json& document,
                            std::vector<std::string>& errors);
// The kits from the game's assets, every problem logged as an error.
MonsterKits LoadMonsterKits(const engine::Resources& resources);

// Builds the kit's attacks under the model and gives it its melee attack, if the kit has one.
void BuildAttackKit(const MonsterKit& kit, Game::Player::MonsterInfo& model,
                    engine::Rigidbody& body, Game::Player::BaseCharacter& character);

}  // namespace Scenes::City

#pragma once
// The attacks each monster model carries in a city level, as a table by model name, and the
// builder that rigs a model with them: the search zones, the damage volumes with their tags
// ("PlayerAttackCollider" for the swing) and the effects. Every catalogue monster has a row, so
// that the fourteen monsters play differently; a model without a row fights with its body alone.

#include <span>
#include <string_view>

namespace engine {
class Rigidbody;
}
namespace Game::Player {
class BaseCharacter;
class MonsterInfo;
}  // namespace Game::Player

namespace Scenes::City {

enum class MonsterAttackKind { Melee, Fire, Ice };

struct MonsterKit {
  std::string_view model;
  std::span<const MonsterAttackKind> attacks;
};

// The kit of a model ("[Dragon]"), empty for one without a row.
std::span<const MonsterAttackKind> KitOf(std::string_view model);

// Builds the model's attacks under it and gives it its melee attack, if its kit has one.
void BuildAttackKit(Game::Player::MonsterInfo& model, engine::Rigidbody& body,
                    Game::Player::BaseCharacter& character);

}  // namespace Scenes::City

/*
 * Lets the animated attack finish its own way first, then removes this component.
 */
#include "game/city/attacks/pasive_attack.h"

#include "engine/core/game_object.h"

namespace Game::Player::MonsterAttacks {

void PasiveAttack::Finish() {
  AnimatedAttack::Finish();
  engine::Destroy(*this);
}

}  // namespace Game::Player::MonsterAttacks

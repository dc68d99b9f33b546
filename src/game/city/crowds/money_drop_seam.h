#pragma once
// Where a dead stickman's coin drop is handed its coins. The drop itself, "[StickmenMoneyDrop]"
// with its MoneyDrop (which scales the coins by the monster's luck and flies them to the coin
// counter), belongs with the destructibles' drops. Until a build registers that prefab a stickman
// drops nothing; once it does, this is the one place that gives the drop its coins.

#include "engine/core/game_object.h"

namespace Game::Stickmens {

void GiveStickmenDropItsCoins(engine::GameObject& drop, int coins);

}  // namespace Game::Stickmens

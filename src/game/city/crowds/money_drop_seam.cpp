#include "game/city/crowds/money_drop_seam.h"

#include "engine/core/log.h"

namespace Game::Stickmens {

// No coin drop is built into this game yet that could take the coins: a registered prefab without
// one is a fault of the build, reported rather than passed over.
void GiveStickmenDropItsCoins(engine::GameObject& drop, int coins) {
  engine::Log::Error(engine::Log::Cat("\"", drop.Name(), "\" cannot be given its ", coins,
                                      " coins: no MoneyDrop is known to the stickmen"));
}

}  // namespace Game::Stickmens

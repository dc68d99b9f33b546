/*
 * Passes each new count to CountOn along with the shown number and the tween it works on.
 */
#include "game/tower_defence/screens/remaining_enemy_counter.h"

#include "game/ui/number_counter.h"

namespace TD::GameUI {

void RemainingEnemyCounter::SetCount(int count) {
  UI::CountOn(*this, _counter, _showedCount, count, COUNT_TIME, _counterText, &Format);
}

}  // namespace TD::GameUI

/*
 * Turns 5 cards of 20 into a fill of 0.25 and the text 5/20; the fill is not clamped, so 30 of 20
 * gives 1.5.
 */
#include "game/progress/card_progress.h"

#include "game/progress/monster_info.h"

float CardsFill(const MonsterInfo& info) {
  const int needed = info.CardCountForUpdate();
  return needed > 0 ? static_cast<float>(info.CardCount()) / static_cast<float>(needed) : 1.0f;
}

std::string CardsText(const MonsterInfo& info) {
  return std::to_string(info.CardCount()) + "/" + std::to_string(info.CardCountForUpdate());
}

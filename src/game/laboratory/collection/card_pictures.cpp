/*
 * Finds a picture by the monster's catalogue index; a negative index, or one beyond a list shorter
 * than the catalogue, gives null.
 */
#include "game/laboratory/collection/card_pictures.h"

#include "game/progress/monsters_db.h"

namespace Labaratory::Collection {

engine::SpritePtr CardPicture(const std::vector<engine::SpritePtr>& cards,
                              const MonsterInfo& info) {
  const int index = MonstersDB::Current().IndexOf(info);
  if (index < 0 || static_cast<std::size_t>(index) >= cards.size()) return nullptr;
  return cards[static_cast<std::size_t>(index)];
}

}  // namespace Labaratory::Collection

#pragma once
// The card pictures of the collection's widgets: one sprite per monster, in catalogue order, set
// by the scene (pictures are drawn in code and have no resource name to load them by).

#include <vector>

#include "engine/render/sprite.h"

class MonsterInfo;

namespace Labaratory::Collection {

// The monster's picture, or null when the list has none for it.
engine::SpritePtr CardPicture(const std::vector<engine::SpritePtr>& cards, const MonsterInfo& info);

}  // namespace Labaratory::Collection

#pragma once
// The drops the level's actors leave: "[MoneyDrop]" (a destructible's or a tower-defence enemy's
// coins), "[StickmenMoneyDrop]" (a stickman's or SWAT unit's, smaller) and "[ChestDrop]" (a gold
// stickman's chest). Each is a small model with its effects that flies to its holder.

namespace engine {
class Resources;
}

namespace Scenes::City {

void RegisterDropPrefabs(engine::Resources& resources);

}  // namespace Scenes::City

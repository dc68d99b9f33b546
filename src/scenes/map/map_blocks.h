#pragma once
// One level of the map as the player sees it: a small city block (intact, and the wreck it
// becomes once the level is won, with its dust and smoke), the glass over it, and the label over
// it (stars, the level's plate, the start button and, on a lockable level, the lock button).

#include "engine/core/game_object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
namespace UI {
class Stars;
}
namespace Map {
class Glass;
}

namespace Scenes::MapBlocks {

struct LevelParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* normalState = nullptr;
  engine::GameObject* destroyedState = nullptr;
  engine::GameObject* destroyParticle = nullptr;
  engine::GameObject* destroyLoopParticle = nullptr;
  Map::Glass* glass = nullptr;
  UI::Stars* stars = nullptr;
  engine::GameObject* prizePanel = nullptr;
  engine::RectTransform* prizeRect = nullptr;
  engine::Button* startButton = nullptr;
  engine::Button* lockButton = nullptr;  // only on a lockable level
};

// The level at `index` (from 0), its block at the layout's place; a price above 0 gives it a lock
// button showing that price.
LevelParts BuildLevel(engine::Scene& scene, int index, int lockPrice);

// Trees along the strip and beyond its ends, where the view shows no level.
void BuildScenery(engine::Scene& scene);

}  // namespace Scenes::MapBlocks

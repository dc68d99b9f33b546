#pragma once
// A city level's rules with its interface, "[LevelRules]": the object "Level" with the level
// manager (Game::LevelManager), and the level's "[LevelInterface]" under it, the manager wired to
// the interface's countdown, progress bar and extra-time offer and to the level's win and fail
// sequences beside it. A level file sets the manager's other fields on the object
// ("_goldStickmensCount", the SWAT spawner).

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes {

inline constexpr const char* LEVEL_RULES_PREFAB = "[LevelRules]";

engine::GameObject& BuildLevelRules(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes

#pragma once
// A city level's rules with its interface, "[LevelRules]": the object "Level" with the level
// manager (Game::LevelManager), and the level's "[LevelInterface]" under it, the manager wired to
// the interface's countdown and progress bar. A level file sets the manager's other fields on the
// object ("_goldStickmensCount", the SWAT spawner, the end sequences and the extra-time offer).

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes {

inline constexpr const char* LEVEL_RULES_PREFAB = "[LevelRules]";

engine::GameObject& BuildLevelRules(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes

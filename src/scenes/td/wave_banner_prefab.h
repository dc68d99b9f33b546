#pragma once
// "[TDWaveBanner]": what announces the tower-defence level's second and last waves (the level
// manager's "SecondWave" and "LastWave"): a ribbon across the screen, between two stars, with the
// wave's number of three ("2/3", "3/3", read in any language), that springs up, holds a moment
// and goes. It sits under the level's interface, takes no taps, and its animator is the root's.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes::TowerDefence {

inline constexpr const char* WAVE_BANNER_PREFAB = "[TDWaveBanner]";

engine::GameObject& BuildWaveBanner(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes::TowerDefence

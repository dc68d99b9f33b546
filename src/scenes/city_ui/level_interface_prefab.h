#pragma once
// The interface of a city level, "[LevelInterface]", laid out for a 1080 x 1920 screen and read
// at half that: across the top, the clock with the countdown (Game::Timer), the destruction bar
// with its win mark and chest (UI::ProgressBar) and the stickmen and gold stickmen tallies; the
// start overlay (Game::StartGameAnimation), which the targets hint (UI::TargetsTutorial) starts
// at once or, on the first level, once the player has read it; the extra-time offer; and the win
// and fail panels, hidden until the level's end sequence opens one; the pointers to the crowds out
// of view; the pause button with its quit confirmation.
//
// Nothing here knows the level's rules: "[LevelRules]" puts them beside the interface.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes {

inline constexpr const char* LEVEL_INTERFACE_PREFAB = "[LevelInterface]";

// The interface's canvas, under parent when given.
engine::GameObject& BuildLevelInterface(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes

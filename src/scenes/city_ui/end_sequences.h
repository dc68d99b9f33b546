#pragma once
// The end sequences of a city level under its rules object: the victory (Game::Player::
// WinAnimation) with its camera point above and behind the monster and three explosions round
// it, and the defeat (Game::Player::FailAnimation) with its stage: the place the monster's model
// moves to, a SWAT officer who runs up, dodges the monster's last swing and stands his ground,
// and the two camera points beside them. Both are wired to the interface they hide and pay from.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/city/player/fail_animation.h"
#include "game/city/player/win_animation.h"

namespace Scenes::CityUi {

struct EndSequences {
  Game::Player::WinAnimation* win;
  Game::Player::FailAnimation* fail;
};

EndSequences BuildEndSequences(engine::Scene& scene, engine::GameObject& level,
                               engine::GameObject& interface);

}  // namespace Scenes::CityUi

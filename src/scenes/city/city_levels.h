#pragma once
// The city levels of the scene list: "Level_1" ... "Level_15", each built from its file
// "Scenes/Level_<n>.json", written by tools/levelgen from a street grid and a seed.

#include <string>

// mix_anim.h needs GameObject complete before it.
#include "engine/core/game_object.h"
#include "game/laboratory/mixer/mix_anim.h"

namespace Scenes::City {

inline constexpr int CITY_LEVEL_COUNT = Labaratory::MixAnim::CITY_LEVELS;

inline std::string CityLevelScene(int number) {
  return Labaratory::MixAnim::CITY_LEVEL_PREFIX + std::to_string(number);
}

}  // namespace Scenes::City

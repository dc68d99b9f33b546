#pragma once
// The city police's colours and the height of a unit's hips: the city's SWAT unit and the
// tower-defence soldier wear the same, so that the player knows the enemy at once.

#include "engine/core/math.h"

namespace Scenes::City::Police {

inline const engine::Color kUniform{0.1f, 0.13f, 0.26f, 1};
inline const engine::Color kArmour{0.2f, 0.22f, 0.24f, 1};
inline const engine::Color kBlack{0.05f, 0.05f, 0.07f, 1};
inline const engine::Color kSkin{0.93f, 0.76f, 0.62f, 1};
inline const engine::Color kBadge{0.98f, 0.86f, 0.25f, 1};
inline const engine::Color kVisor{0.25f, 0.45f, 0.75f, 1};
inline constexpr float kHipHeight = 0.44f;

}  // namespace Scenes::City::Police

#pragma once
// "[CityEffects]": what a city level plays its effects with. The level's particle pool, whose
// data names every effect of the stickmen's deaths and states (splash, gold splash, catching fire
// and burning limbs, ice, stone) and the SWAT waves' summoning flash, each made ahead of time a few
// times over; and the slow motion a gold stickman's death starts.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes::City {

inline constexpr const char* CITY_EFFECTS_PREFAB = "[CityEffects]";

engine::GameObject& BuildCityEffects(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes::City

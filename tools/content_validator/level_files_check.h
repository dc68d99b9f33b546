#pragma once
// Checks of a city level (a scene file with a "[City]"), on the scene as built and on the
// navigation mesh its city bakes, baked here in the validator's world as the level bakes it when
// it comes alive:
// - every building, prop, pick-up and place stands inside the walkable city (inside the border);
// - every crowd's spawn area lies on the mesh (its corners, the middles of its sides and its
//   centre), every gold spawn point within 2 of it, the monster start on it;
// - the level keeps no more gold stickmen than it has gold spawn points.
// Each fault names the file and the object.

#include <string>

#include "content_validator.h"

namespace engine {
class Scene;
}

namespace content {

// Nothing for a scene without a city.
void CheckLevelFile(engine::Scene& scene, const std::string& file, Report& report);

}  // namespace content

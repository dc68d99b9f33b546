#pragma once
// The city's civilians: "[Stickmen]", one stickman of a crowd, and the crowd itself, which the
// kit's "[CrowdPlace]" becomes (see BuildCrowd).

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes::City {

inline constexpr const char* STICKMEN_PREFAB = "[Stickmen]";
inline constexpr const char* STICKMEN_TAG = "Stickmen";
inline constexpr const char* STICKMEN_TEMPLATE_NAME = "StickmenTemplate";

// A stick figure about 0.8 tall (head, torso, two arms, two legs, each its own part so that it
// can swing), standing on its origin: a kinematic body with a capsule for the monster to touch, a
// thin agent, and an animator whose "IsRun" switches between standing and running.
engine::GameObject& BuildStickmen(engine::Scene& scene, engine::Transform* parent);

// Turns a crowd place into a crowd: a stickmen Group with its anchor's agent and, asleep under
// it, the stickman it copies. The place gives the group its numbers when it comes alive.
void BuildCrowd(engine::GameObject& place);

}  // namespace Scenes::City

#pragma once
// How the bot points the stick: towards a point along the walkable mesh's path while it is far,
// straight at it once it is within `straightReach`.

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace app::autoplay {

// Distance over the ground, heights left out.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);

// The unit direction on the ground (x, z) to steer in; zero when already there.
engine::Vector2 WayAlongMesh(engine::World& world, const engine::Vector3& from,
                             const engine::Vector3& to, float straightReach);

}  // namespace app::autoplay

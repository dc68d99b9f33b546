#pragma once
// How the bot points the stick: towards a point along the walkable mesh's path while it is far,
// straight at it once it is within `straightReach`; only changes go out.

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace app::autoplay {

struct BotContext;

// Queues the stick's direction for the next frame when it differs from `held`, the one queued
// last (rounded, so that the same decision is the same input), and keeps it in `held`.
void SetStick(BotContext& bot, engine::Vector2& held, const engine::Vector2& direction);

// Distance over the ground, heights left out.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);

// The unit direction on the ground (x, z) to steer in; zero when already there.
engine::Vector2 WayAlongMesh(engine::World& world, const engine::Vector3& from,
                             const engine::Vector3& to, float straightReach);

}  // namespace app::autoplay

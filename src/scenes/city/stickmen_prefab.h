#pragma once
// The city's civilians: "[Stickmen]", one stickman of a crowd, and the crowd itself, which the
// kit's "[CrowdPlace]" becomes (see BuildCrowd); "[GoldStickmen]" and the gold spawn point the
// kit's "[GoldSpawnPlace]" becomes (see BuildGoldSpawn).

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes::City {

inline constexpr const char* STICKMEN_PREFAB = "[Stickmen]";
inline constexpr const char* STICKMEN_TAG = "Stickmen";
inline constexpr const char* STICKMEN_TEMPLATE_NAME = "StickmenTemplate";
inline constexpr const char* GOLD_STICKMEN_PREFAB = "[GoldStickmen]";
inline constexpr const char* GOLD_STICKMEN_TEMPLATE_NAME = "GoldStickmenTemplate";

// The pool effects of the stickmen's deaths and states (see city_effects.h).
inline constexpr const char* SPLASH_PARTICLE = "stickmen_splash";
inline constexpr const char* GOLD_SPLASH_PARTICLE = "gold_stickmen_splash";
inline constexpr const char* ICE_PARTICLE = "stickmen_ice";
inline constexpr const char* STONE_PARTICLE = "stickmen_stone";
inline constexpr const char* FIRE_MAIN_PARTICLE = "stickmen_fire_explosion";
inline constexpr const char* FIRE_IDLE_PARTICLE = "stickmen_fire_idle";

// A stick figure about 0.8 tall (head, torso, two arms, two legs, each its own part so that it
// can swing), standing on its origin: a kinematic body with a capsule for the monster to touch, a
// thin agent, and an animator whose "IsRun" switches between standing and running. Each part is
// also a ragdoll body, kinematic and without a live collider until the stickman burns.
engine::GameObject& BuildStickmen(engine::Scene& scene, engine::Transform* parent);
// "[GoldStickmen]": the same figure all in gold, a little taller, with a chest on its back and a
// faster agent; it has no ragdoll (nothing burns it).
engine::GameObject& BuildGoldStickmen(engine::Scene& scene, engine::Transform* parent);

// Turns a crowd place into a crowd: a stickmen Group with its anchor's agent and, asleep under
// it, the stickman it copies. The place gives the group its numbers when it comes alive.
void BuildCrowd(engine::GameObject& place);
// Turns a gold spawn place into a gold spawn point: a GoldSpawn with its anchor's agent and,
// asleep under it, the gold stickman it copies.
void BuildGoldSpawn(engine::GameObject& place);

}  // namespace Scenes::City

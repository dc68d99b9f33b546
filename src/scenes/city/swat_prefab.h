#pragma once
// The police: "[SWATStickmen]", one SWAT unit, and the level's SWAT spawner, which the kit's
// "[SWATSpawnerPlace]" becomes (see BuildSWATSpawner), with the effect its waves arrive with.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Core::Tools::Pool::Particles {
class ParticlesPool;
}

namespace Scenes::City {

inline constexpr const char* SWAT_STICKMEN_PREFAB = "[SWATStickmen]";
inline constexpr const char* SWAT_TAG = "SWAT";
inline constexpr const char* SWAT_TEMPLATE_NAME = "SWATTemplate";

// A SWAT officer a head taller than a stickman and dark where the stickmen are bright: black
// boots and helmet with a visor, navy uniform under a body-armour vest, and a tall see-through
// riot shield carried on the left arm, its own kinematic body (its collider off while carried) so
// that it can fly off. Beside it a kinematic body collider, an agent, an animator whose "IsRun"
// switches between standing guard and running behind the shield, and the body ("Body") as one
// sleeping limb that topples when the unit burns.
engine::GameObject& BuildSWATStickmen(engine::Scene& scene, engine::Transform* parent);

// The "[SWATSpawnerPlace]": a Game::SWAT::SWATSpawner with, asleep under it, the unit it copies.
// The level file gives the spawner its monster, progress bar and numbers.
engine::GameObject& BuildSWATSpawner(engine::Scene& scene, engine::Transform* parent);

// Adds the SWAT waves' effects ("summon_swat") to a pool that has not come alive yet; their
// templates sleep under the pool's object.
void AddSWATParticles(Core::Tools::Pool::Particles::ParticlesPool& pool);

}  // namespace Scenes::City

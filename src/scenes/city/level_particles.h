#pragma once
// "[LevelParticles]": a city level's pool of effects (Core::Tools::Pool::Particles::ParticlesPool),
// filled with the effects the city's kits play by name: the SWAT waves' ("summon_swat").

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
class Resources;
}

namespace Scenes::City {

inline constexpr const char* LEVEL_PARTICLES_PREFAB = "[LevelParticles]";

engine::GameObject& BuildLevelParticles(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes::City

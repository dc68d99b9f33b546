#include "scenes/city/level_particles.h"

#include "game/core/particles/particles_pool.h"
#include "scenes/city/swat_prefab.h"

namespace Scenes::City {

engine::GameObject& BuildLevelParticles(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject& holder = scene.CreateObject(LEVEL_PARTICLES_PREFAB, parent);
  // Built asleep: the pool makes its instances when it comes alive, from every effect added.
  holder.SetActive(false);
  AddSWATParticles(holder.AddComponent<Core::Tools::Pool::Particles::ParticlesPool>());
  holder.SetActive(true);
  return holder;
}

}  // namespace Scenes::City

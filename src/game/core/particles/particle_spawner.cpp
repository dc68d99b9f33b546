/*
 * Plays the named effect with its own transform as target, so the instance follows this object
 * while remaining a child of the pool.
 */
#include "game/core/particles/particle_spawner.h"

#include "game/core/particles/particles_pool.h"

namespace Core::Tools::Pool::Particles {

Particle* ParticleSpawner::Spawn() {
  return ParticlesPool::PlayParticle(_particleName, engine::Vector3(0),
                                     engine::Quaternion(1, 0, 0, 0), engine::Vector3(1),
                                     &GetTransform());
}

void ParticleSpawner::Start() {
  if (_spawnOnStart) Spawn();
}

}  // namespace Core::Tools::Pool::Particles

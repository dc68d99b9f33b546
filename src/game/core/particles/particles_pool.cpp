/*
 * Routes static play requests to the current pool, which finds the effect's data by id, takes a
 * free instance, places it and starts it. Awake() creates the instances and OnEnable() makes the
 * pool reachable through the static calls. Every instance played joins a list that LateUpdate()
 * walks to keep effects on their targets.
 */
#include "game/core/particles/particles_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/particles/particle.h"

namespace Core::Tools::Pool::Particles {

void ParticlesPool::Awake() {
  for (ParticleData& data : _particles) data.Init(&GetGameObject());
}

// Disabling a pool does not clear this, so it stays current until another is enabled or it ceases
// to exist.
void ParticlesPool::OnEnable() { _current = this; }

void ParticlesPool::LateUpdate() {
  // Instances live below the pool: they must never take a scale from it.
  if (GetTransform().LocalScale() != engine::Vector3(1))
    GetTransform().SetLocalScale(engine::Vector3(1));
  for (const auto& handle : _particlesInUse)
    if (Particle* particle = handle.Get()) particle->UpdatePosition();
}

Particle* ParticlesPool::PlayParticle(std::string_view id, const engine::Vector3& localPosition,
                                      const engine::Quaternion& localRotation,
                                      const engine::Vector3& localScale,
                                      engine::Transform* target) {
  ParticlesPool* pool = _current.Get();
  if (!pool) {
    engine::Log::Error("ParticlesPool not found on scene");
    return nullptr;
  }
  return pool->Play(id, localPosition, localRotation, localScale, target);
}

Particle* ParticlesPool::PlayParticle(std::string_view id, const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      const engine::Vector3& scale) {
  return PlayParticle(id, position, rotation, scale, nullptr);
}

Particle* ParticlesPool::Play(std::string_view id, const engine::Vector3& position,
                              const engine::Quaternion& rotation, const engine::Vector3& scale,
                              engine::Transform* target) {
  // The first entry wins when two share an id.
  auto data = std::find_if(_particles.begin(), _particles.end(),
                           [id](const ParticleData& d) { return d.ID() == id; });
  if (data == _particles.end()) {
    engine::Log::Error(engine::Log::Cat("ParticleData with id=", id, " not found!!!"));
    return nullptr;
  }
  Particle* particle = data->GetParticleFromPool();
  if (!particle) {
    engine::Log::Error(engine::Log::Cat("ParticleData with id=", id, " not created!!!"));
    return nullptr;
  }
  // Reset() clears what the previous use left behind, and the whole placement is set before
  // Play(), which applies it.
  particle->Reset().SetPosition(position).SetRotation(rotation).SetScale(scale).SetTarget(target);
  particle->Play();
  engine::Handle<Particle> handle(particle);
  // A reused instance is already listed; adding it again would update it twice per frame and
  // return it twice from ParticlesInUse().
  if (std::find(_particlesInUse.begin(), _particlesInUse.end(), handle) == _particlesInUse.end())
    _particlesInUse.push_back(handle);
  return particle;
}

std::vector<std::string> ParticlesPool::GetParticlesName() {
  std::vector<std::string> names;
  if (ParticlesPool* pool = _current.Get())
    for (const ParticleData& data : pool->_particles) names.push_back(data.ID());
  return names;
}

std::vector<Particle*> ParticlesPool::ParticlesInUse() const {
  std::vector<Particle*> inUse;
  // Finished effects are included, since the list is not trimmed when they stop; only instances
  // that no longer exist are left out.
  for (const auto& handle : _particlesInUse)
    if (Particle* particle = handle.Get()) inUse.push_back(particle);
  return inUse;
}

}  // namespace Core::Tools::Pool::Particles

#pragma once
// Shows a pooled effect on its own object, by default once when first run.

#include <string>

#include "engine/core/component.h"

namespace Core::Tools::Pool::Particles {

class Particle;

class ParticleSpawner : public engine::Component {
 public:
  ParticleSpawner() = default;
  explicit ParticleSpawner(std::string particleName, bool spawnOnStart = true)
      : _particleName(std::move(particleName)), _spawnOnStart(spawnOnStart) {}
  ParticleSpawner(const ParticleSpawner& other) = default;

  // Plays the effect on this object with no offset.
  Particle* Spawn();

  void Start() override;

 private:
  std::string _particleName;
  bool _spawnOnStart = true;
};

}  // namespace Core::Tools::Pool::Particles

#pragma once
// The scene's pool of effects by id. Each id keeps a list of instances made ahead of time; a
// request hands out the first one that is not playing (adding one when all are busy), places it
// in the world or on an object it then follows, and restarts it. Instances are never removed.
//
// The pool enabled last is the one the static calls use. Failures are logged and give null:
//   ParticlesPool not found on scene
//   ParticleData with id=<id> not found!!!
//   ParticleData with id=<id> not created!!!

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/particles/particle_data.h"

namespace engine {
class Transform;
}

namespace Core::Tools::Pool::Particles {

class Particle;

class ParticlesPool : public engine::Component {
 public:
  ParticlesPool() = default;
  explicit ParticlesPool(std::vector<ParticleData> particles) : _particles(std::move(particles)) {}
  ParticlesPool(const ParticlesPool& other) : Component(other), _particles(other._particles) {}

  // Plays the effect on `target` (null: in the world) with the given offsets from it.
  static Particle* PlayParticle(std::string_view id, const engine::Vector3& localPosition,
                                const engine::Quaternion& localRotation,
                                const engine::Vector3& localScale, engine::Transform* target);
  // Plays the effect at a world position, rotation and scale.
  static Particle* PlayParticle(std::string_view id, const engine::Vector3& position,
                                const engine::Quaternion& rotation, const engine::Vector3& scale);
  // The ids of the current pool, in order; empty without a pool.
  static std::vector<std::string> GetParticlesName();
  static ParticlesPool* Current() { return _current.Get(); }

  // Scene set-up, before the pool comes alive.
  void AddParticleData(ParticleData data) { _particles.push_back(std::move(data)); }
  const std::vector<ParticleData>& Particles() const { return _particles; }
  // Every instance played at least once, in the order of first use.
  std::vector<Particle*> ParticlesInUse() const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Particle* Play(std::string_view id, const engine::Vector3& position,
                 const engine::Quaternion& rotation, const engine::Vector3& scale,
                 engine::Transform* target);

  std::vector<ParticleData> _particles;
  std::vector<engine::Handle<Particle>> _particlesInUse;
  static inline engine::Handle<ParticlesPool> _current;
};

}  // namespace Core::Tools::Pool::Particles

#pragma once
// One ready-made effect instance of the particle pool, placed in the world or relative to an
// object it follows. Its setters chain.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Core::Tools::Pool::Particles {

class Particle : public engine::Component {
 public:
  Particle() = default;
  explicit Particle(engine::ParticleSystem* system);
  Particle(const Particle& other) = default;

  // The object to follow; null places the effect in the world.
  Particle& SetTarget(engine::Transform* target);
  // World placement without a target; placement relative to the target with one.
  Particle& SetPosition(const engine::Vector3& position);
  Particle& SetRotation(const engine::Quaternion& rotation);
  Particle& SetScale(const engine::Vector3& scale);
  // No target, position 0, no rotation, scale 1.
  Particle& Reset();

  // Places the effect and restarts it from its beginning.
  void Play();
  // Follows the target, if it has one that still exists.
  void UpdatePosition();
  void UpdatePositionForce();

  bool IsPlaying() const;
  // Seconds into the effect's cycle.
  float Time() const;
  engine::ParticleSystem* System() const;
  engine::Transform* Target() const;

 private:
  engine::Handle<engine::ParticleSystem> _system;
  engine::Handle<engine::GameObject> _target;
  engine::Vector3 _offsetPosition{0};
  engine::Quaternion _offsetRotation{1, 0, 0, 0};
  engine::Vector3 _offsetScale{1};
};

}  // namespace Core::Tools::Pool::Particles

/*
 * Keeps a placement as offsets and writes it to the transform only when Play() or an update asks
 * for it. The setters therefore move nothing by themselves and have to come before Play(). Target
 * and particle system are held by handle and checked at each use, since either may be gone by
 * then.
 */
#include "game/core/particles/particle.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"

namespace Core::Tools::Pool::Particles {

Particle::Particle(engine::ParticleSystem* system) : _system(system) {}

Particle& Particle::SetTarget(engine::Transform* target) {
  _target = target ? &target->GetGameObject() : nullptr;
  return *this;
}

Particle& Particle::SetPosition(const engine::Vector3& position) {
  _offsetPosition = position;
  return *this;
}

Particle& Particle::SetRotation(const engine::Quaternion& rotation) {
  _offsetRotation = rotation;
  return *this;
}

Particle& Particle::SetScale(const engine::Vector3& scale) {
  _offsetScale = scale;
  return *this;
}

Particle& Particle::Reset() {
  _target.Reset();
  _offsetPosition = engine::Vector3(0);
  _offsetRotation = engine::Quaternion(1, 0, 0, 0);
  _offsetScale = engine::Vector3(1);
  return *this;
}

void Particle::Play() {
  // Placed first, so the effect does not start at the spot of its previous use.
  UpdatePositionForce();
  if (engine::ParticleSystem* system = _system.Get()) system->Play();
}

void Particle::UpdatePosition() {
  // Without this check, an effect whose target has gone would jump to its offsets read as world
  // coordinates; so it stays where it was.
  if (_target) UpdatePositionForce();
}

void Particle::UpdatePositionForce() {
  engine::Transform& transform = GetTransform();
  if (engine::GameObject* target = _target.Get()) {
    const engine::Transform& t = target->GetTransform();
    transform.SetPositionAndRotation(t.TransformPoint(_offsetPosition),
                                     t.Rotation() * _offsetRotation);
    // A target scale of 2 with an offset scale of 0.5 gives 1. This is a local scale, so it is
    // right only while the parents are unscaled, which ParticlesPool::LateUpdate() sees to for the
    // pool.
    transform.SetLocalScale(t.LossyScale() * _offsetScale);
  } else {
    transform.SetPositionAndRotation(_offsetPosition, _offsetRotation);
    transform.SetLocalScale(_offsetScale);
  }
}

bool Particle::IsPlaying() const {
  engine::ParticleSystem* system = _system.Get();
  return system && system->IsPlaying();
}

float Particle::Time() const {
  engine::ParticleSystem* system = _system.Get();
  return system ? system->Time() : 0.0f;
}

engine::ParticleSystem* Particle::System() const { return _system.Get(); }

engine::Transform* Particle::Target() const {
  engine::GameObject* target = _target.Get();
  return target ? &target->GetTransform() : nullptr;
}

}  // namespace Core::Tools::Pool::Particles

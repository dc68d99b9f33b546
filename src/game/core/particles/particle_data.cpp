/*
 * Grows a list of copies of one template and hands out idle ones. Init() fills it up front under
 * the given parent, and GetParticleFromPool() adds to it only when no living instance is free. An
 * instance counts as free once its system stops playing, so nobody has to give it back.
 */
#include "game/core/particles/particle_data.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "game/core/particles/particle.h"

namespace Core::Tools::Pool::Particles {

ParticleData::ParticleData(std::string id, engine::GameObject* effectTemplate, int startCount)
    : _id(std::move(id)), _template(effectTemplate), _startCount(startCount) {}

engine::GameObject* ParticleData::Template() const { return _template.Get(); }

void ParticleData::Init(engine::GameObject* summonParent) {
  _summonParent = summonParent;
  // A failed copy is not reported here; a bad template shows only when a request gets null.
  for (int i = 0; i < _startCount; ++i) AddNewParticle();
}

Particle* ParticleData::AddNewParticle() {
  engine::GameObject* effectTemplate = _template.Get();
  if (!effectTemplate) return nullptr;
  engine::GameObject* parent = _summonParent.Get();
  engine::GameObject& copy =
      engine::Instantiate(*effectTemplate, parent ? &parent->GetTransform() : nullptr);
  // A copy of an inactive template would otherwise stay inactive and show nothing.
  copy.SetActive(true);
  engine::ParticleSystem* system = copy.GetComponent<engine::ParticleSystem>();
  if (!system) system = copy.GetComponentInChildren<engine::ParticleSystem>();
  if (!system) {
    engine::Destroy(copy);
    return nullptr;
  }
  // Ready, not playing: an instance starts only when it is handed out.
  system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  // Added to the copy's root even if the system sits on a child, so that placing the particle
  // moves the whole effect.
  Particle& particle = copy.AddComponent<Particle>(system);
  _pool.emplace_back(&particle);
  return &particle;
}

Particle* ParticleData::GetParticleFromPool() {
  for (const auto& handle : _pool)
    if (Particle* particle = handle.Get(); particle && !particle->IsPlaying()) return particle;
  return AddNewParticle();
}

std::vector<Particle*> ParticleData::Instances() const {
  std::vector<Particle*> instances;
  for (const auto& handle : _pool)
    if (Particle* particle = handle.Get()) instances.push_back(particle);
  return instances;
}

}  // namespace Core::Tools::Pool::Particles

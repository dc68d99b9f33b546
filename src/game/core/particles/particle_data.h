#pragma once
// The instances of one effect id in the particle pool, made from a template object: a scene
// object (usually inactive) carrying the effect's particle system on itself or below it. Copies
// are made under the pool's object, stopped until they are handed out.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Core::Tools::Pool::Particles {

class Particle;

class ParticleData {
 public:
  ParticleData() = default;
  ParticleData(std::string id, engine::GameObject* effectTemplate, int startCount = 1);

  const std::string& ID() const { return _id; }
  int StartCount() const { return _startCount; }
  engine::GameObject* Template() const;

  // Makes the start count of instances under summonParent.
  void Init(engine::GameObject* summonParent);
  // A new instance at the end of the pool; null when the template is gone or has no effect.
  Particle* AddNewParticle();
  // The first instance that is not playing, else a new one.
  Particle* GetParticleFromPool();
  // Every instance, in order of creation.
  std::vector<Particle*> Instances() const;

 private:
  std::string _id = "particle";
  engine::Handle<engine::GameObject> _template;
  int _startCount = 1;
  std::vector<engine::Handle<Particle>> _pool;
  engine::Handle<engine::GameObject> _summonParent;
};

}  // namespace Core::Tools::Pool::Particles

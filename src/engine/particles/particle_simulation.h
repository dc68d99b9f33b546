#pragma once
// The engine service that runs every active particle system: in the simulation hook (after
// Update and the routines) it moves particles, emits new ones and then tells the objects hit by
// colliding particles; late in the frame it hands camera-facing quads to the renderer's
// BillboardQueue when there is one (headless there is none and no quads are built).

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public Subsystem {
 public:
  static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  void OnSimulate(World& world) override;
  void OnLateFrame(World& world) override;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
  std::size_t SystemCount() const { return systems_.size() - holes_; }
  std::size_t LiveParticleCount() const;

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void Compact();
  void DeliverHits();

  std::vector<ParticleSystem*> systems_;  // null where one left during a pass
  std::size_t holes_ = 0;
  bool iterating_ = false;
  Vector3 gravity_ = kDefaultGravity;
};

}  // namespace engine

#pragma once
// The engine service that runs every active particle system: in the simulation hook (after
// Update and the routines) it moves particles, emits new ones and then tells the objects hit by
// colliding particles; late in the frame it hands camera-facing quads to the renderer's
// BillboardQueue when there is one (headless there is none and no quads are built).

#include <cstddef>

#include "engine/core/math.h"
#include "engine/core/slot_list.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace engine {

class ParticleSimulation : public Subsystem {
 public:
  static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  void OnSimulate(World& world) override;
  void OnLateFrame(World& world) override;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
  std::size_t SystemCount() const { return systems_.Count(); }
  std::size_t LiveParticleCount() const;

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void DeliverHits();

  // The objects hit may disable systems (holes) or enable new ones during the pass.
  SlotList<ParticleSystem, &ParticleSystem::slot_> systems_;
  Vector3 gravity_ = kDefaultGravity;
};

}  // namespace engine

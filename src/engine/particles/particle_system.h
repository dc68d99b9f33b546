#pragma once
// A particle effect on its object: emits particles from a shape over a cycle of `duration`
// seconds (by rate and by bursts), moves them with gravity and drag, fades and sizes them over
// their life, optionally collides them with the world, and hands camera-facing quads to the
// renderer. The world's ParticleSimulation steps every active system once a frame.
//
// Playing, stopping and clearing act on the system and, by default, on every particle system
// below it in the hierarchy (its child effects).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/slot_list.h"
#include "engine/particles/particle_settings.h"

namespace engine {

class ParticleSimulation;
class WorldRaycaster;
class GameObject;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position{0};  // in simulation space
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startLifetime = 1;
    float size = 1;
    float rotation = 0;
    float angularVelocity = 0;
    Color color = Color::White();
  };

  ParticleSystem() = default;
  // A copy carries the settings; it starts with no particles and plays on its own terms.
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  ParticleMainSettings& Main() { return main_; }
  const ParticleMainSettings& Main() const { return main_; }
  ParticleEmissionSettings& Emission() { return emission_; }
  const ParticleEmissionSettings& Emission() const { return emission_; }
  ParticleShapeSettings& Shape() { return shape_; }
  const ParticleShapeSettings& Shape() const { return shape_; }
  ParticleLifetimeSettings& OverLifetime() { return lifetime_; }
  const ParticleLifetimeSettings& OverLifetime() const { return lifetime_; }
  ParticleCollisionSettings& Collision() { return collision_; }
  const ParticleCollisionSettings& Collision() const { return collision_; }
  ParticleRenderSettings& Renderer() { return render_; }
  const ParticleRenderSettings& Renderer() const { return render_; }

  // Burst settings by index; a missing burst is logged and nothing changes.
  void SetBurstCount(std::size_t burst, int count);
  void SetBurstCycleCount(std::size_t burst, int cycles);

  // Starts the effect from the beginning of its cycle (start delay, bursts and all). Particles
  // already in flight carry on. Systems whose objects are inactive do not start.
  void Play(bool withChildren = true);
  // Stops emitting; particles in flight live out their lives unless asked to clear.
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every particle in flight.
  void Clear(bool withChildren = true);
  // Emits particles at once, playing or not.
  void Emit(int count);

  // From Play until Stop or, for a one-shot effect, until its cycle has ended and its last
  // particle has died.
  bool IsPlaying(bool withChildren = true) const;
  bool IsEmitting() const { return emitting_; }
  // Playing, or with particles still in flight.
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle (after the start delay).
  float Time() const { return static_cast<float>(time_); }
  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Where a particle is in the world.
  Vector3 WorldPosition(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulation;

  // A hit to report after every system has moved.
  struct Hit {
    Handle<GameObject> target;
  };
  struct BurstState {
    int fired = 0;
    double next = 0;
  };
  struct Frame;  // per-step values derived from the transform

  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void Restart();
  void ResetBursts();
  // Moves the system on by dt seconds of its own time.
  void Step(float dt, const Vector3& gravity, const WorldRaycaster* raycaster);
  void Move(float dt, const Frame& frame, const WorldRaycaster* raycaster);
  bool Collide(Particle& p, const Vector3& from, const Frame& frame,
               const WorldRaycaster& raycaster);
  void RunEmission(float dt, const Frame& frame);
  void EmitAt(int count, float age, const Frame& frame);
  void Spawn(float age, const Frame& frame);
  void PushQuads(class BillboardQueue& queue) const;
  float Scale() const;

  ParticleMainSettings main_;
  ParticleEmissionSettings emission_;
  ParticleShapeSettings shape_;
  ParticleLifetimeSettings lifetime_;
  ParticleCollisionSettings collision_;
  ParticleRenderSettings render_;

  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0;
  double delay_ = 0;
  double carry_ = 0;  // fraction of a particle owed by the emission rate
  std::vector<BurstState> bursts_;
  std::vector<Particle> particles_;
  std::vector<Hit> hits_;
  // Registration with the particle simulation; a copy starts unregistered.
  ParticleSimulation* simulation_ = nullptr;
  std::size_t slot_ = kNoSlot;
};

}  // namespace engine

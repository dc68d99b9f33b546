#pragma once
// The authored settings of a particle system, grouped the way an effect is designed: the main
// values, emission, the emitter shape, what changes over a particle's life, collision and
// drawing. Plain data: builders fill them in, the system reads them every frame.

#include <cstddef>
#include <vector>

#include "engine/core/billboards.h"
#include "engine/core/curve.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/raycast.h"
#include "engine/particles/particle_values.h"

namespace engine {

// Local: particles move with the emitter. World: once emitted they stay in the world.
enum class SimulationSpace { Local, World };

struct ParticleMainSettings {
  float duration = 5.0f;  // seconds of one emission cycle (at least 0.01)
  bool looping = true;
  RandomRange startDelay = 0.0f;
  RandomRange startLifetime = 5.0f;
  RandomRange startSpeed = 5.0f;
  RandomRange startSize = 1.0f;
  RandomRange startRotation = 0.0f;    // degrees
  RandomRange angularVelocity = 0.0f;  // degrees per second
  RandomColor startColor = Color::White();
  float gravityModifier = 0.0f;  // times the simulation's gravity
  float drag = 0.0f;             // share of its speed a particle loses per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  // Play when the system's object becomes active (and whenever it is enabled again).
  bool playOnAwake = true;
  int maxParticles = 1000;
};

// `count` particles at `time` of each cycle, repeated `cycleCount` times `repeatInterval` apart
// (cycleCount 0 repeats for the rest of the cycle). Bursts at or after the duration fire at the
// end of the cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 30;
  int cycleCount = 1;
  float repeatInterval = 0.01f;  // at least 0.01
  float probability = 1.0f;
};

struct ParticleEmissionSettings {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Point: from the centre along +Z. Sphere and hemisphere (+Z half): outwards from the centre.
// Cone: from a disc of `radius` across +Z, opening by `angle` degrees at its rim. Box: from
// inside a box of `boxSize`, along +Z.
enum class EmitterShape { Point, Sphere, Hemisphere, Cone, Box };

struct ParticleShapeSettings {
  EmitterShape shape = EmitterShape::Cone;
  float radius = 1.0f;
  float angle = 25.0f;
  Vector3 boxSize{1.0f};
  bool emitFromShell = false;    // surface (rim, faces) instead of the volume
  float randomDirection = 0.0f;  // 0 keeps the shape's direction, 1 is fully random
  Vector3 offset{0.0f};          // of the shape from the system's object
};

struct ParticleLifetimeSettings {
  ColorGradient color;     // multiplies the start colour over normalised age
  AnimationCurve size;     // multiplies the start size over normalised age; empty = 1
  Vector3 velocity{0.0f};  // added to a particle's velocity, in simulation space
};

// Particles test their movement against the world's colliders. A hit tells the hit object's
// components (OnParticleCollision with the emitting object), once per frame per system and
// object, then bounces the particle or, with lifetimeLoss 1, ends it.
struct ParticleCollisionSettings {
  bool enabled = false;
  LayerMask collidesWith = LayerMask::Everything();
  TriggerHits triggers = TriggerHits::Ignore;
  float bounce = 1.0f;        // share of the normal speed kept, reversed
  float dampen = 0.0f;        // share of the whole speed lost on each hit
  float lifetimeLoss = 0.0f;  // share of its start lifetime a particle loses on each hit
  float minKillSpeed = 0.0f;  // particles slower than this after a hit end
  bool sendCollisionMessages = true;
};

struct ParticleRenderSettings {
  bool enabled = true;
  BillboardShape shape = BillboardShape::SoftDisc;
  bool additive = false;
};

}  // namespace engine

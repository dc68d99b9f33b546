#pragma once
// Particle effects with a look of their own: glows, bursts and sparks.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"

namespace Scenes::Art {

struct EffectLook {
  engine::Color from = engine::Color::White();
  engine::Color to{1, 1, 1, 0};
  engine::BillboardShape shape = engine::BillboardShape::SoftDisc;
  bool additive = true;
};
// A looping glow: `rate` particles a second rising out of a sphere of `radius`.
engine::ParticleSystem& Aura(engine::GameObject& object, const EffectLook& look, float radius,
                             float rate, float size, float speed, float lifetime);
// A one-shot burst of `count` particles thrown out of a sphere; not played until asked.
engine::ParticleSystem& Burst(engine::GameObject& object, const EffectLook& look, float radius,
                              int count, float size, float speed, float lifetime,
                              float gravity = 0.0f);
// Crackling sparks that jump round a point (lightning).
engine::ParticleSystem& Sparks(engine::GameObject& object, const engine::Color& color,
                               float radius);

}  // namespace Scenes::Art

/*
 * Builds three kinds of particle system by adding a component to the given object and filling in
 * its settings. The size, speed and lifetime passed to Aura and Burst are upper limits, from which
 * they derive the lower ends of the random ranges. Paint then sets the colours and the renderer
 * for all three.
 */
#include "scenes/art/effects.h"

namespace Scenes::Art {

using engine::Color;

namespace {
void Paint(engine::ParticleSystem& ps, const EffectLook& look) {
  ps.OverLifetime().color = engine::ColorGradient::Between(look.from, look.to);
  ps.Renderer().shape = look.shape;
  ps.Renderer().additive = look.additive;
}
}  // namespace

engine::ParticleSystem& Aura(engine::GameObject& object, const EffectLook& look, float radius,
                             float rate, float size, float speed, float lifetime) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  ps.Main().duration = 1.0f;
  ps.Main().looping = true;
  // A lifetime of 2 gives particles living 1.4 to 2 seconds, so at a rate of 20 about 34 are alive
  // at a time.
  ps.Main().startLifetime = {lifetime * 0.7f, lifetime};
  ps.Main().startSpeed = {speed * 0.5f, speed};
  ps.Main().startSize = {size * 0.6f, size};
  // Local space makes the glow move along with its object.
  ps.Main().simulationSpace = engine::SimulationSpace::Local;
  ps.Emission().rateOverTime = rate;
  ps.Shape().shape = engine::EmitterShape::Sphere;
  ps.Shape().radius = radius;
  ps.Shape().randomDirection = 0.3f;
  ps.OverLifetime().velocity = {0, speed * 0.5f, 0};
  ps.OverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
  Paint(ps, look);
  return ps;
}

engine::ParticleSystem& Burst(engine::GameObject& object, const EffectLook& look, float radius,
                              int count, float size, float speed, float lifetime, float gravity) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  ps.Main().duration = lifetime;
  ps.Main().looping = false;
  ps.Main().playOnAwake = false;
  ps.Main().startLifetime = {lifetime * 0.5f, lifetime};
  ps.Main().startSpeed = {speed * 0.4f, speed};
  ps.Main().startSize = {size * 0.5f, size};
  ps.Main().startRotation = {0, 360};
  ps.Main().gravityModifier = gravity;
  ps.Main().drag = 1.5f;
  // World space leaves particles already thrown where they are when the object moves on.
  ps.Main().simulationSpace = engine::SimulationSpace::World;
  // There is no steady flow: the burst at time 0 is the only source, and with looping off it comes
  // once per play.
  ps.Emission().rateOverTime = 0;
  ps.Emission().bursts.push_back({.time = 0, .count = count});
  ps.Shape().shape = engine::EmitterShape::Sphere;
  ps.Shape().radius = radius;
  ps.OverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  Paint(ps, look);
  return ps;
}

engine::ParticleSystem& Sparks(engine::GameObject& object, const Color& color, float radius) {
  auto& ps = object.AddComponent<engine::ParticleSystem>();
  ps.Main().duration = 1.0f;
  ps.Main().looping = true;
  ps.Main().startLifetime = {0.08f, 0.22f};
  ps.Main().startSpeed = {0.2f, 0.9f};
  ps.Main().startSize = {0.05f, 0.14f};
  ps.Main().startRotation = {0, 360};
  ps.Main().angularVelocity = {-720, 720};
  ps.Main().simulationSpace = engine::SimulationSpace::Local;
  // With lives of 0.08 to 0.22 seconds, this rate keeps only about four sparks alive at a time.
  ps.Emission().rateOverTime = 28;
  ps.Shape().shape = engine::EmitterShape::Sphere;
  ps.Shape().radius = radius;
  ps.Shape().emitFromShell = true;
  Paint(ps, {color, {1, 1, 1, 0}, engine::BillboardShape::Spark, true});
  return ps;
}

}  // namespace Scenes::Art

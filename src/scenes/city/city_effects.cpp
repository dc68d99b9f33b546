#include "scenes/city/city_effects.h"

#include "game/core/device/slow_motion.h"
#include "game/core/particles/particle_data.h"
#include "game/core/particles/particles_pool.h"
#include "scenes/art/effects.h"
#include "scenes/city/stickmen_prefab.h"
#include "scenes/city/swat_prefab.h"

namespace Scenes::City {

using engine::Color;
using engine::GameObject;

namespace {

using Core::Tools::Pool::Particles::ParticleData;
using Core::Tools::Pool::Particles::ParticlesPool;

// One effect of the pool: its template, asleep under the pool, and how many copies to make ahead
// (a crowd crushed at once wants many splashes in one frame).
struct Effect {
  const char* id;
  int startCount;
  void (*make)(GameObject& effect);
};

// A splat of ink and drops thrown up and falling back, not glowing.
void Splash(GameObject& effect, const Color& ink) {
  Art::Burst(effect, {ink, {ink.r, ink.g, ink.b, 0}, engine::BillboardShape::SoftDisc, false}, 0.2f,
             18, 0.22f, 2.6f, 0.7f, 1.2f);
}

// A looping flame that burns out: it stops emitting after `seconds`.
void Flame(GameObject& effect, float radius, float rate, float size, float seconds) {
  engine::ParticleSystem& ps = Art::Aura(effect, {{1, 0.75f, 0.2f, 1}, {0.9f, 0.15f, 0.02f, 0}},
                                         radius, rate, size, 0.9f, 0.5f);
  ps.Main().looping = false;
  ps.Main().duration = seconds;
}

const Effect kEffects[] = {
    {SPLASH_PARTICLE, 24,
     [](GameObject& e) {
       Splash(e, {0.78f, 0.05f, 0.08f, 1});
     }},
    {GOLD_SPLASH_PARTICLE, 2,
     [](GameObject& e) {
       Splash(e, {1, 0.82f, 0.2f, 1});
     }},
    {FIRE_MAIN_PARTICLE, 6,
     [](GameObject& e) {
       Art::Burst(e, {{1, 0.85f, 0.3f, 1}, {0.95f, 0.25f, 0.02f, 0}}, 0.25f, 26, 0.3f, 2.2f, 0.6f);
     }},
    {FIRE_IDLE_PARTICLE, 30, [](GameObject& e) { Flame(e, 0.06f, 14, 0.14f, 3); }},
    {ICE_PARTICLE, 12,
     [](GameObject& e) {
       Art::Burst(e, {{0.75f, 0.95f, 1, 1}, {0.4f, 0.75f, 1, 0}}, 0.3f, 20, 0.2f, 1.2f, 1.0f);
     }},
    {STONE_PARTICLE, 12,
     [](GameObject& e) {
       Art::Burst(e,
                  {{0.6f, 0.58f, 0.55f, 1},
                   {0.4f, 0.4f, 0.4f, 0},
                   engine::BillboardShape::SoftDisc,
                   false},
                  0.3f, 16, 0.18f, 1.4f, 0.8f, 0.8f);
     }},
};

}  // namespace

GameObject& BuildCityEffects(engine::Scene& scene, engine::Transform* parent) {
  // Built asleep, so that the pool wakes with its data there to make its instances from.
  GameObject& effects = scene.CreateObject(CITY_EFFECTS_PREFAB, parent);
  effects.SetActive(false);
  effects.AddComponent<Core::Tools::SlowMotion>();
  GameObject& templates = scene.CreateObject("Templates", &effects.GetTransform());
  templates.SetActive(false);
  auto& pool = effects.AddComponent<ParticlesPool>();
  for (const Effect& e : kEffects) {
    GameObject& effect = scene.CreateObject(e.id, &templates.GetTransform());
    e.make(effect);
    pool.AddParticleData(ParticleData(e.id, &effect, e.startCount));
  }
  AddSWATParticles(pool);
  effects.SetActive(true);
  return effects;
}

}  // namespace Scenes::City

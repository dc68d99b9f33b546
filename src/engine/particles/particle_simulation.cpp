/*
 * Steps the listed particle systems, then delivers the hits they gathered, and late in the frame
 * passes their quads to the billboard queue. Systems add and remove themselves, which a hit
 * object's reaction can set off in the middle of a pass, so the simulation passes go by index and
 * skip empty slots.
 */
#include "engine/particles/particle_simulation.h"

#include "engine/core/billboards.h"
#include "engine/core/game_object.h"
#include "engine/core/raycast.h"
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSimulation::Add(ParticleSystem& system) {
  system.simulation_ = this;
  systems_.Add(system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  system.simulation_ = nullptr;
  systems_.Remove(system);
}

std::size_t ParticleSimulation::LiveParticleCount() const {
  std::size_t n = 0;
  for (ParticleSystem* s : systems_) n += s->ParticleCount();
  return n;
}

void ParticleSimulation::OnSimulate(World& world) {
  const Time& time = world.GetTime();
  const WorldRaycaster* raycaster = world.Get<WorldRaycaster>();
  // The extent is read once, so a system added during this loop is first stepped in the next
  // frame.
  for (std::size_t i = 0, count = systems_.Extent(); i < count; ++i) {
    ParticleSystem* s = systems_[i];
    if (!s) continue;
    s->Step(s->Main().useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime(), gravity_,
            raycaster);
  }
  // Hit objects hear about it only once every system has moved, so their reactions (playing
  // effects, destroying themselves) never run inside a system's own update.
  DeliverHits();
  systems_.Compact();
}

void ParticleSimulation::DeliverHits() {
  for (std::size_t i = 0; i < systems_.Extent(); ++i) {
    ParticleSystem* s = systems_[i];
    if (!s || s->hits_.empty()) continue;
    // Moved out first, because a receiver may disable this system, and OnDisable clears hits_.
    auto hits = std::move(s->hits_);
    s->hits_.clear();
    Handle<GameObject> emitter(&s->GetGameObject());
    for (const ParticleSystem::Hit& hit : hits) {
      GameObject* target = hit.target.Get();
      if (!target || target->IsDestroyPending()) continue;
      // Handles and not pointers, since a reaction can destroy later receivers or the emitter
      // itself.
      std::vector<Handle<Component>> receivers;
      for (const auto& c : target->Components()) receivers.emplace_back(c.get());
      for (const Handle<Component>& receiver : receivers) {
        Component* c = receiver.Get();
        GameObject* from = emitter.Get();
        if (!from) break;
        if (c && !c->IsDestroyPending() && c->IsActiveAndEnabled()) c->OnParticleCollision(*from);
      }
    }
  }
}

void ParticleSimulation::OnLateFrame(World& world) {
  BillboardQueue* queue = world.Get<BillboardQueue>();
  if (!queue) return;
  for (ParticleSystem* s : systems_) s->PushQuads(*queue);
}

}  // namespace engine

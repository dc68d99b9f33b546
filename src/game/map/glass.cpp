/*
 * Breaks a pane into flying pieces. Crash hides the intact pane, hands its own position to each
 * fragment's Fly as the centre of the blast, and swaps the idle particles for the crash ones. From
 * there each fragment runs alone: a push, a random wait, a fade, and then it destroys its own
 * object.
 */
#include "game/map/glass.h"

#include "engine/core/game_object.h"
#include "engine/core/object_model.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"

namespace Map {

void GlassFragment::Fields(engine::FieldList<GlassFragment>& f) {
  f.Add("_mesh", &GlassFragment::_mesh);
}

void Glass::Fields(engine::FieldList<Glass>& f) {
  f.Add("_fakeGlass", &Glass::_fakeGlass);
  f.Add("_glasses", &Glass::_glasses);
  f.Add("_idleParticle", &Glass::_idleParticle);
  f.Add("_crashParticle", &Glass::_crashParticle);
}

void GlassFragment::Fly(const engine::Vector3& center, float force, float radius) {
  GetGameObject().SetActive(true);
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->AddExplosionForce(force, center, radius);
  engine::Handle<GlassFragment> self(this);
  // Each fragment draws its own delay, so the pieces vanish unevenly: 2 to 2.5 s of waiting and 1
  // s of fading end 3 to 3.5 s after the crash.
  engine::tween::DelayedCall(engine::Random::Range(FADE_DELAY_MIN, FADE_DELAY_MAX), [self] {
    GlassFragment* fragment = self.Get();
    if (!fragment) return;
    engine::Sequence fade = engine::tween::NewSequence();
    fade.SetTarget(fragment->GetGameObject());
    if (engine::MeshRenderer* mesh = fragment->_mesh.Get())
      for (const engine::MaterialPtr& material : mesh->GetMaterials())
        fade.Join(engine::tween::Fade(material, 0, FADE_DURATION)
                      .SetEase(engine::Ease::OutSine)
                      .SetTarget(fragment->GetGameObject()));
    // Appended, not joined: the material fades run side by side and the destruction follows them.
    // A fragment without a mesh has nothing to fade and goes straight to it.
    fade.AppendCallback([self] {
      if (GlassFragment* gone = self.Get()) engine::Destroy(gone->GetGameObject());
    });
  }).SetTarget(GetGameObject());
}

void Glass::Crash() {
  // A second crash would push the fragments again and start another round of fades.
  if (_crashed) return;
  _crashed = true;
  if (engine::GameObject* pane = _fakeGlass.Get()) pane->SetActive(false);
  const engine::Vector3 center = GetTransform().Position();
  for (const engine::Handle<GlassFragment>& handle : _glasses)
    if (GlassFragment* fragment = handle.Get())
      fragment->Fly(center, EXPLOSION_FORCE, EXPLOSION_RADIUS);
  if (engine::ParticleSystem* idle = _idleParticle.Get()) idle->Stop();
  if (engine::ParticleSystem* crash = _crashParticle.Get()) crash->Play();
}

void Glass::Disable() { engine::Destroy(GetGameObject()); }

}  // namespace Map

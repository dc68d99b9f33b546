/*
 * Fades whatever blocks the view of the monster. Each physics step casts a ray to the monster,
 * collects the renderers it hits into _renderers and compares them with _lastRenderers from the
 * step before. Newcomers go to MakeTransparent, leavers to MakeOpaque, and the two lists then
 * change places.
 */
#include "game/city/player/see_through.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"

namespace Game::Player {

namespace {

bool Holds(const std::vector<engine::Handle<engine::MeshRenderer>>& list,
           const engine::MeshRenderer* renderer) {
  return std::any_of(list.begin(), list.end(),
                     [renderer](const auto& handle) { return handle.Get() == renderer; });
}

}  // namespace

void SeeThrough::MakeTransparent(engine::MeshRenderer& renderer) {
  std::vector<engine::MaterialPtr> materials = renderer.GetMaterials();
  for (const engine::MaterialPtr& m : materials) {
    if (!m) continue;
    m->SetFloat("_Mode", 2);
    m->SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
    m->SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
    // With depth writes on, the faded object would still hide whatever is drawn behind it later.
    m->SetInt("_ZWrite", 0);
    m->DisableKeyword("_ALPHATEST_ON");
    m->EnableKeyword("_ALPHABLEND_ON");
    m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m->SetRenderQueue(engine::render_queue::kTransparent);
    m->SetAlpha(TRANSPARENT_ALPHA);
  }
  renderer.SetMaterials(std::move(materials));
}

// Writes fixed opaque settings; nothing about the materials is remembered from before
// MakeTransparent.
void SeeThrough::MakeOpaque(engine::MeshRenderer& renderer) {
  std::vector<engine::MaterialPtr> materials = renderer.GetMaterials();
  for (const engine::MaterialPtr& m : materials) {
    if (!m) continue;
    m->SetAlpha(1);
    m->SetFloat("_Mode", 0);
    m->SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::One));
    m->SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::Zero));
    m->SetInt("_ZWrite", 1);
    m->EnableKeyword("_ALPHATEST_ON");
    m->DisableKeyword("_ALPHABLEND_ON");
    m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
    m->SetRenderQueue(engine::render_queue::kGeometry);
  }
  renderer.SetMaterials(std::move(materials));
}

void SeeThrough::Start() {
  if (engine::Scene* scene = GetScene()) _player = scene->FindObjectOfType<BaseCharacter>();
}

void SeeThrough::FixedUpdate() {
  const BaseCharacter* player = _player.Get();
  if (!player) return;
  const engine::Transform& monster = player->GetTransform();
  const engine::Vector3 aim = monster.Position() + engine::Vector3(0, monster.LocalScale().x, 0);
  const engine::Vector3 camera = GetTransform().Position();
  // With the camera 10 units from the aim point, the ray starts 100 units behind the camera and is
  // 110 long.
  const engine::Vector3 origin = camera - (aim - camera) * RAY_BACK_DISTANCES;
  const float distance = glm::length(aim - origin);
  _renderers.clear();
  // The direction is divided by the distance, so a camera exactly on the aim point must skip the
  // cast; the old hits are then cleared or they would be used again.
  if (distance > 0)
    engine::Physics::RaycastAll(engine::Ray{origin, (aim - origin) / distance}, _hits, distance);
  else
    _hits.clear();
  for (const engine::RaycastHit& hit : _hits) {
    engine::MeshRenderer* renderer =
        hit.object ? hit.object->GetComponent<engine::MeshRenderer>() : nullptr;
    // An object with several colliders can be hit more than once; its renderer is listed a single
    // time.
    if (!renderer || Holds(_renderers, renderer)) continue;
    _renderers.emplace_back(renderer);
    if (!Holds(_lastRenderers, renderer)) MakeTransparent(*renderer);
  }
  for (const auto& last : _lastRenderers)
    if (engine::MeshRenderer* renderer = last.Get())
      if (!Holds(_renderers, renderer)) MakeOpaque(*renderer);
  // This step's list becomes the one to compare with next time. The older list is cleared at the
  // next cast and its storage reused.
  std::swap(_lastRenderers, _renderers);
}

}  // namespace Game::Player

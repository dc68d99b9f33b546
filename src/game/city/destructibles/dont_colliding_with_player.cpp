#include "game/city/destructibles/dont_colliding_with_player.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/material_tweens.h"

namespace Game::DestroyableObjects {

namespace {

// Alpha-blended transparency: source alpha over one minus source alpha, no depth writes, drawn
// with the see-through queue.
void MakeTransparent(engine::Material& material) {
  material.SetInt("_Mode", 2);
  material.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
  material.SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
  material.SetInt("_ZWrite", 0);
  material.DisableKeyword("_ALPHATEST_ON");
  material.EnableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  material.SetRenderQueue(engine::render_queue::kTransparent);
}

}  // namespace

void DontCollidingWithPlayer::Start() { StartRoutine(FadeAway()); }

engine::Routine DontCollidingWithPlayer::FadeAway() {
  co_await engine::WaitForSeconds{_delayForActivate};
  if (const int layer = engine::Layers::Define(DESTROYED_OBJECT_LAYER); layer >= 0)
    GetGameObject().SetLayerRecursively(layer);
  else
    engine::Log::Error("No free layer for \"destroyed_object\": debris keeps blocking the monster");
  co_await engine::WaitForSeconds{_destroyTime};
  StartFade();
  co_await engine::WaitForSeconds{DESTROY_AFTER_FADE};
  engine::Destroy(GetGameObject());
}

void DontCollidingWithPlayer::StartFade() {
  // Each renderer's own copies: the pieces of one building share its materials, and one piece
  // fading must not fade the others (or the building's prefab).
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
    for (const engine::MaterialPtr& material : renderer->GetMaterials()) {
      MakeTransparent(*material);
      engine::tween::Fade(material, 0, FADE_TIME).SetTarget(renderer->GetGameObject());
    }
}

}  // namespace Game::DestroyableObjects

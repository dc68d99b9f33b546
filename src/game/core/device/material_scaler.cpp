/*
 * Writes the tiling into the renderer's property block once, in Awake.
 */
#include "game/core/device/material_scaler.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace Core::Tools {

void MaterialScaler::Awake() {
  _renderer = GetComponent<engine::Renderer>();
  engine::Renderer* renderer = _renderer.Get();
  if (!renderer) return;
  engine::MaterialPropertyBlock block;
  // Read first so that other values already in the block survive the write back.
  renderer->GetPropertyBlock(block);
  block.SetVector("_MainTex_ST", {_tiling.x, _tiling.y, 0, 0});
  renderer->SetPropertyBlock(block);
}

}  // namespace Core::Tools

#include "game/core/device/universal_color_material.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace Optimization {

void UniversalColorMaterial::Awake() { Apply(); }

// Removed once it has done its work; not from Awake itself, which may run outside a frame where
// a destroy is carried out at once.
void UniversalColorMaterial::Start() { engine::Destroy(*this); }

void UniversalColorMaterial::Apply() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  engine::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block, _materialIndex);
  Fill(block);
  renderer->SetPropertyBlock(block, _materialIndex);
}

void UniversalColorMaterial::Fill(engine::MaterialPropertyBlock& block) const {
  block.SetColor("_Color", _color);
  block.SetColor("_Emission", _emissionColor);
}

void UniversalTextureMaterial::Fill(engine::MaterialPropertyBlock& block) const {
  UniversalColorMaterial::Fill(block);
  block.SetTexture("_Texture", _texture);
}

}  // namespace Optimization

#pragma once
// Per-renderer colours (and texture) for one material slot, set through a property block so that
// every object can share one material. Applied once when the component comes alive; the
// component then removes itself (when first run).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class MaterialPropertyBlock;
}

namespace Optimization {

class UniversalColorMaterial : public engine::Component {
 public:
  UniversalColorMaterial() = default;
  UniversalColorMaterial(int materialIndex, const engine::Color& color,
                         const engine::Color& emissionColor = engine::Color(0, 0, 0, 1))
      : _materialIndex(materialIndex), _color(color), _emissionColor(emissionColor) {}
  UniversalColorMaterial(const UniversalColorMaterial& other) = default;

  // Sets "_Color" and "_Emission" (and what a derived kind adds) on the renderer's slot.
  void Apply();

  void Awake() override;
  void Start() override;

 protected:
  virtual void Fill(engine::MaterialPropertyBlock& block) const;

 private:
  int _materialIndex = 0;
  engine::Color _color{1, 1, 1, 1};
  engine::Color _emissionColor{0, 0, 0, 1};
};

// The same, with the texture "_Texture" as well.
class UniversalTextureMaterial : public UniversalColorMaterial {
 public:
  UniversalTextureMaterial() = default;
  UniversalTextureMaterial(int materialIndex, const engine::Color& color,
                           const engine::Color& emissionColor, engine::TexturePtr texture)
      : UniversalColorMaterial(materialIndex, color, emissionColor), _texture(std::move(texture)) {}
  UniversalTextureMaterial(const UniversalTextureMaterial& other) = default;

 protected:
  void Fill(engine::MaterialPropertyBlock& block) const override;

 private:
  engine::TexturePtr _texture;
};

}  // namespace Optimization

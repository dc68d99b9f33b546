#pragma once
// Sets the tiling of its renderer's texture ("_MainTex_ST" = tiling x, tiling y, no offset)
// through a property block when it comes alive, so no material is copied.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Renderer;
}

namespace Core::Tools {

class MaterialScaler : public engine::Component {
 public:
  MaterialScaler() = default;
  explicit MaterialScaler(const engine::Vector2& tiling) : _tiling(tiling) {}
  MaterialScaler(const MaterialScaler& other) : Component(other), _tiling(other._tiling) {}

  void Awake() override;

 private:
  engine::Vector2 _tiling{1, 1};
  engine::Handle<engine::Renderer> _renderer;
};

}  // namespace Core::Tools

#pragma once
// Has its camera (the one on its object unless another is given) render a depth texture as well,
// from the first frame it runs, for the see-through surfaces that fade against what is behind them.

#include "engine/core/component.h"

namespace engine {
class Camera;
}

namespace Core::Tools {

class DepthTexture : public engine::Component {
 public:
  DepthTexture() = default;
  explicit DepthTexture(engine::Handle<engine::Camera> camera) : cam(camera) {}
  DepthTexture(const DepthTexture& other) : Component(other), cam(other.cam) {}

  void Start() override;

  engine::Handle<engine::Camera> cam;
};

}  // namespace Core::Tools

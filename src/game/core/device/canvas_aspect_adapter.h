#pragma once
// Scales an interface to the screen: by its width on screens narrower than the reference
// resolution, by its height otherwise. Set once when first run; without a main camera it logs
// "MainCamera not found" and leaves the scaler as it is.

#include "engine/core/component.h"

namespace engine {
class CanvasScaler;
}

namespace Core::Tools::AspectAdapters {

class CanvasAspectAdapter : public engine::Component {
 public:
  CanvasAspectAdapter() = default;
  CanvasAspectAdapter(const CanvasAspectAdapter& other) : Component(other) {}

  void Apply();

  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::CanvasScaler> _canvasScaler;
};

}  // namespace Core::Tools::AspectAdapters

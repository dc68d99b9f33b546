#pragma once
// The development switch's frame rate on screen: a small read-out in the bottom left corner, above
// every scene and the loading curtain, changed once a second from the frames' real lengths.

#include "app/desktop/frame_rate.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
class Text;
}

namespace app {

class FrameRateOverlay : public engine::Component {
 public:
  // Above the loading curtain, which is drawn above the scenes.
  static constexpr int SORTING_ORDER = 1000;

  explicit FrameRateOverlay(engine::Text& text);

  // Builds the read-out in the world's persistent scene, where it outlives every scene change.
  static FrameRateOverlay& Show(engine::World& world);

  void Update() override;

 private:
  engine::Handle<engine::Text> text_;
  FrameRate rate_;
};

}  // namespace app

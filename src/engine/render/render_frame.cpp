#include "engine/render/render_frame.h"

namespace engine {

std::size_t RenderFrame::DrawCount() const {
  std::size_t n = overlay.size();
  for (const CameraPass& p : passes) n += p.items.size() + p.screenItems.size();
  return n;
}

void RenderFrame::Clear() {
  passes.clear();
  overlay.clear();
  vertices.clear();
  light = {};
}

}  // namespace engine

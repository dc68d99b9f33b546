/*
 * Empties and refills a RenderFrame while recycling draw lists: Clear parks the emptied passes in
 * spare_, and AddPass takes their vectors back.
 */
#include "engine/render/render_frame.h"

namespace engine {

std::size_t RenderFrame::DrawCount() const {
  std::size_t n = overlay.size();
  for (const CameraPass& p : passes) n += p.items.size() + p.screenItems.size();
  return n;
}

void RenderFrame::Clear() {
  for (CameraPass& pass : passes) {
    pass.items.clear();
    pass.screenItems.clear();
    spare_.push_back(std::move(pass));
  }
  passes.clear();
  overlay.clear();
  vertices.clear();
  light = {};
}

CameraPass& RenderFrame::AddPass() {
  if (spare_.empty()) return passes.emplace_back();
  // Just the two lists are taken over, so matrices, clear flags and the rest start at their
  // defaults.
  CameraPass& pass = passes.emplace_back();
  pass.items = std::move(spare_.back().items);
  pass.screenItems = std::move(spare_.back().screenItems);
  spare_.pop_back();
  return pass;
}

}  // namespace engine

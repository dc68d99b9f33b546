/*
 * Counts the frames it is handed and remembers the draw count of the last one, without making a
 * picture. ReadPixels() therefore zeroes the size, empties the buffer and returns false, so a
 * caller keeps no stale image.
 */
#include "engine/backends/headless_render/headless_render_backend.h"

namespace engine {

void HeadlessRenderBackend::Draw(const RenderFrame& frame) {
  ++frames_;
  lastDraws_ = frame.DrawCount();
}

bool HeadlessRenderBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
  width = height = 0;
  rgba.clear();
  return false;
}

RenderSystem& InstallHeadlessRender(World& world, Vector2 size) {
  return world.AddSubsystem<RenderSystem>(world, std::make_unique<HeadlessRenderBackend>(size));
}

HeadlessRenderBackend* HeadlessBackendOf(World& world) {
  RenderSystem* rs = world.Get<RenderSystem>();
  return rs ? dynamic_cast<HeadlessRenderBackend*>(&rs->Backend()) : nullptr;
}

}  // namespace engine

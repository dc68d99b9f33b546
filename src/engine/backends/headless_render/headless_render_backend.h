#pragma once
// A renderer backend for runs without a window: it takes every frame the render system builds
// (so culling, sorting and interface layout run as on a device) and keeps only counts of it. Its
// screen size is set by whoever installs it. It has no pixels and no font; text is laid out with
// fixed-pitch metrics.

#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace engine {

class HeadlessRenderBackend : public RenderBackend {
 public:
  explicit HeadlessRenderBackend(Vector2 size = Screen::kDefaultSize) : size_(size) {}

  void SetSurfaceSize(const Vector2& size) { size_ = size; }
  Vector2 SurfaceSize() const override { return size_; }
  void Draw(const RenderFrame& frame) override;
  bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
  void Present() override {}
  FontRasterizer* Fonts() override { return nullptr; }

  long FramesDrawn() const { return frames_; }
  std::size_t LastDrawCount() const { return lastDraws_; }

 private:
  Vector2 size_;
  long frames_ = 0;
  std::size_t lastDraws_ = 0;
};

// Installs a render system on a headless backend of the given screen size.
RenderSystem& InstallHeadlessRender(World& world, Vector2 size = Screen::kDefaultSize);
// The headless backend of the world's render system, or null when it has another one.
HeadlessRenderBackend* HeadlessBackendOf(World& world);

}  // namespace engine

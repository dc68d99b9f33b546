#pragma once
// What draws a frame: the OpenGL backend on desktop, the headless one in tests and bots.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_frame.h"

namespace engine {

class FontRasterizer;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Pixel size of what is drawn into (the window's drawable area).
  virtual Vector2 SurfaceSize() const = 0;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The pixels of the last Draw, RGBA rows bottom-up; false when the backend has none.
  virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
  // Shows the frame (swaps buffers).
  virtual void Present() = 0;
  // The font this backend draws text with; null for none (then text is laid out with
  // fixed-pitch metrics and not drawn).
  virtual FontRasterizer* Fonts() = 0;
};

}  // namespace engine

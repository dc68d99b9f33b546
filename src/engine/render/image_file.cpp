/*
 * Checks the size of the pixel buffer, flips its rows and hands them to stb_image_write; error is
 * set only on failure.
 */
#include "engine/render/image_file.h"

#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no pixels to write";
    return false;
  }
  // PNG rows go top-down; ours go bottom-up.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // The input is const, so the rows are flipped in a copy. With height 3, output row 0 takes input
  // row 2.
  std::vector<std::uint8_t> flipped(stride * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + stride * y, rgba.data() + stride * (height - 1 - y), stride);
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot write \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace engine

#pragma once
// PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels whose rows run bottom-up (as the renderer reads them) as a PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine

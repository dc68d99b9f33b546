#pragma once
// The folders the game reads its assets from.

#include <filesystem>
#include <vector>

namespace engine {

// The assets this build generated (sound clips), searched after the authored ones.
std::filesystem::path GeneratedAssetsFolder();
// The authored assets folder first, then the generated one.
std::vector<std::filesystem::path> AssetRoots(const std::filesystem::path& authoredAssets);

}  // namespace engine

/*
 * Pairs the caller's authored folder with a generated one whose path a build-time macro supplies.
 */
#include "engine/resources/asset_folders.h"

namespace engine {

std::filesystem::path GeneratedAssetsFolder() { return VEXMOOR_GENERATED_ASSETS_DIR; }

std::vector<std::filesystem::path> AssetRoots(const std::filesystem::path& authoredAssets) {
  return {authoredAssets, GeneratedAssetsFolder()};
}

}  // namespace engine

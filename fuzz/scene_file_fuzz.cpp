// A scene file's text, built as a scene load builds it: with the game's prefabs and component
// types, into a world of its own. Whatever the text, the builder logs its errors and goes on.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto types = [] {
    engine::Log::SetConsoleEnabled(false);
    return Scenes::MakeSceneComponentTypes();
  }();
  engine::World world;
  auto& resources =
      world.AddSubsystem<engine::Resources>(std::vector<std::filesystem::path>{VEXMOOR_ASSETS_DIR});
  Scenes::RegisterPrefabs(resources);
  Scenes::BuildSceneFile(world.CreateScene("Fuzz"),
                         std::string_view(reinterpret_cast<const char*>(data), size),
                         "Scenes/Fuzz.json", *types);
  return 0;
}

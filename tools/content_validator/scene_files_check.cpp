#include <algorithm>
#include <fstream>
#include <sstream>

#include "content_validator.h"
#include "engine/backends/detour/detour_navigation_backend.h"
#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"
#include "engine/resources/resources.h"
#include "level_files_check.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace content {

// Each file is built, as a scene load would build it, into a world of its own with the game's
// prefabs and component types; every error the builder logs is the file's. Nothing comes alive; a
// city level also bakes its navigation mesh for the level checks.
void ValidateSceneFiles(const std::filesystem::path& assets, Report& report) {
  const std::filesystem::path folder = assets / Scenes::SCENE_FILE_FOLDER;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    report.errors.push_back(std::string(Scenes::SCENE_FILE_FOLDER) + ": no folder in " +
                            assets.string());
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  const auto types = Scenes::MakeSceneComponentTypes();
  for (const std::filesystem::path& path : files) {
    const std::string name =
        std::string(Scenes::SCENE_FILE_FOLDER) + "/" + path.filename().string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      report.errors.push_back(name + ": cannot be read");
      continue;
    }
    engine::World world;
    auto& resources =
        world.AddSubsystem<engine::Resources>(std::vector<std::filesystem::path>{assets});
    world.AddSubsystem<engine::NavigationWorld>(engine::CreateDetourNavigationBackend());
    Scenes::RegisterPrefabs(resources);
    engine::LogCapture log;
    engine::Scene& scene = world.CreateScene(path.stem().string());
    Scenes::BuildSceneFile(scene, text.str(), name, *types);
    for (const std::string& message : log.Errors()) report.errors.push_back(message);
    CheckLevelFile(scene, name, report);
  }
}

}  // namespace content

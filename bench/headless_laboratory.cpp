/*
 * Starts the game without a window and steps it until the laboratory is the active scene and no
 * load is running. Services go in first, then the shortened loader settings, then the game start,
 * so the first load already sees them. The wait is capped at 600 frames.
 */
#include "headless_laboratory.h"

#include <utility>

#include "app/game_start.h"
#include "app/services.h"
#include "game/core/device/core_settings.h"
#include "game/core/scenes/scene_loader.h"

namespace bench {
namespace {
constexpr const char* kLaboratory = "Labaratory";
constexpr int kFrameLimit = 600;
}  // namespace

bool LaboratoryLive(engine::World& world) {
  engine::Scene* active = world.ActiveScene();
  return active && active->Name() == kLaboratory &&
         !Core::SceneManagement::SceneLoader::IsSceneLoading();
}

int StartHeadlessLaboratory(engine::World& world) {
  app::ServiceConfig config;
  config.headless = true;
  config.dev = true;
  config.assetsDir = VEXMOOR_ASSETS_DIR;
  app::InstallServices(world, config);
  // Changes a copy and sets it back whole, so the other settings keep their values.
  Core::Settings::CoreSettingsData settings = Core::Settings::CoreSettings::data();
  settings.fadeDuration = 0;
  settings.minimumLoadingScreenLifetime = 0;
  Core::Settings::CoreSettings::SetData(std::move(settings));
  app::Options options;
  options.headless = true;
  options.scene = kLaboratory;
  app::StartGame(world, options);
  int frames = 0;
  while (!LaboratoryLive(world) && frames < kFrameLimit) {
    world.Step(kFrame);
    ++frames;
  }
  // A result of 600 can also mean the limit was hit; LaboratoryLive tells the two apart.
  return frames;
}

}  // namespace bench

#include "app/services.h"

#include <filesystem>

#include "app/desktop/window_state.h"
#include "engine/device/local_notifications.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/file_preferences.h"
#include "engine/render/render_system.h"
#include "engine/resources/asset_folders.h"
#include "engine/services/engine_services.h"
#include "game/core/core_initializer.h"
#include "game/core/services/analytics.h"

namespace app {

ServiceConfig ServiceConfig::For(const Options& options, bool headless) {
  ServiceConfig config;
  config.headless = headless;
  config.dev = options.dev;
  config.dataDir = options.dataDir;
  config.assetsDir = options.assetsDir.empty() ? VEXMOOR_ASSETS_DIR : options.assetsDir;
  config.gles = options.gles;
  config.safeArea = options.safeArea;
  return config;
}

void InstallServices(engine::World& world, const ServiceConfig& config) {
  // A headless run keeps its preferences and reminders in memory unless it was given a data
  // folder.
  const bool useDataFolder = !config.headless || !config.dataDir.empty();
  const std::filesystem::path data = engine::ResolveDataFolder(config.dataDir);
  engine::EngineServicesConfig services;
  services.headless = config.headless;
  services.assetRoots = engine::AssetRoots(config.assetsDir);
  if (!config.headless)
    services.window = WindowToOpen(useDataFolder ? data / engine::FilePreferences::kDefaultFileName
                                                 : std::filesystem::path());
  services.window.assetsDir = config.assetsDir;
  services.window.gles = config.gles;
  if (useDataFolder) {
    services.preferencesFile = data / engine::FilePreferences::kDefaultFileName;
    services.notificationsFile = data / engine::LocalNotifications::kDefaultFileName;
  }
  engine::InstallEngineServices(world, services);
  if (auto* render = world.Get<engine::RenderSystem>()) render->SetSafeAreaInsets(config.safeArea);
  // Analytics lines go next to the preferences; a development run (--dev) records none.
  Core::Services::Analytics::Configure(
      useDataFolder ? data / Core::Services::Analytics::FILE_NAME : std::filesystem::path(),
      !config.dev);
  // The game's core services (the save store first) start once the first scene has come alive,
  // before any of its components first runs.
  Core::CoreInitializer::Install(world);
}

}  // namespace app

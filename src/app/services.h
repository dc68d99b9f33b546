#pragma once
// The services of a run: the engine's (engine/services/engine_services.h) on the real backends for
// the desktop game or the headless ones for --headless (no window, no sound device), with their
// files in the data folder, then the game's analytics and core services.

#include <string>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

struct ServiceConfig {
  bool headless = false;
  bool dev = false;
  std::string dataDir;    // resolved per-user data folder
  std::string assetsDir;  // resolved assets folder
  bool gles = false;
  engine::SafeAreaInsets safeArea;

  // The services the command line asks for, with the window or without.
  static ServiceConfig For(const Options& options, bool headless);
};

void InstallServices(engine::World& world, const ServiceConfig& config);

}  // namespace app

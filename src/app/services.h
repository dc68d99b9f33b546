#pragma once
// Picks the backend of every engine service: the real ones for the desktop game, the headless
// ones for --headless (no window, no sound device).

#include <string>

#include "engine/core/world.h"

namespace app {

struct ServiceConfig {
  bool headless = false;
  bool dev = false;
  std::string dataDir;    // resolved per-user data folder
  std::string assetsDir;  // resolved assets folder
};

void InstallServices(engine::World& world, const ServiceConfig& config);

}  // namespace app

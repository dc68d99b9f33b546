#include "app/services.h"

namespace app {

void InstallServices(engine::World& world, const ServiceConfig& config) {
  // Each engine service adds its backend here, headless or real according to config.
  (void)world;
  (void)config;
}

}  // namespace app

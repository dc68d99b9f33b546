#pragma once
// Installs every engine service into a world, on the real backends (window, sound device, the
// platform's device services) or on the headless ones (no window, no sound device). The program,
// the tests and the benchmarks all install through here, so the services' order, which is the
// order each frame hook runs in (see world.h), is written down once:
//
//   window, renderer and input, then the interface   input, interface layout, drawing
//   preferences, assets, device, clock, reminders     end-of-frame writes and deliveries
//   physics                                           fixed steps
//   animation, navigation, particles, sound           the frame's simulation, in this order
//   scene manager                                     background loads, after the simulation
//   tweens and delayed calls
//
// Headless, the input is a ScriptedInput (world.Get<ScriptedInput>()) and the device a
// HeadlessDevice (world.Get<HeadlessDevice>()).

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/core/world.h"

namespace engine {

class Preferences;

struct EngineServicesConfig {
  bool headless = true;
  // Searched in order for every asset (AssetRoots gives the game's).
  std::vector<std::filesystem::path> assetRoots;
  // A store the caller keeps (it must outlive the world) when given; otherwise a file store,
  // written at the end of a frame that changed it, when a file is named; otherwise one in memory.
  Preferences* preferences = nullptr;
  std::filesystem::path preferencesFile;
  // Where scheduled reminders are kept; empty keeps them in memory.
  std::filesystem::path notificationsFile;
  // The window to open; headless, its size is the size of the screen.
  DesktopConfig window;

  // Headless backends over these assets and, when given, the caller's preferences: what tests,
  // tools and benchmarks run on.
  static EngineServicesConfig Headless(std::vector<std::filesystem::path> assetRoots,
                                       Preferences* preferences = nullptr) {
    EngineServicesConfig config;
    config.assetRoots = std::move(assetRoots);
    config.preferences = preferences;
    return config;
  }
};

// With real backends, a window that cannot be opened is logged and leaves the presentation
// headless (a headless renderer and scripted input, no DesktopWindow); the rest stays real.
void InstallEngineServices(World& world, const EngineServicesConfig& config);

}  // namespace engine

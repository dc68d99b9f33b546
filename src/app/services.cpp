#include "app/services.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/backends/detour/detour_navigation_backend.h"
#include "engine/backends/headless_audio/headless_audio_backend.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/backends/openal/openal_audio_backend.h"
#include "engine/backends/sdl_device/sdl_device.h"
#include "engine/backends/sdl_gl/desktop.h"
#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/device/headless_device.h"
#include "engine/device/local_notifications.h"
#include "engine/navigation/navigation_world.h"
#include "engine/particles/particle_simulation.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/file_preferences.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_subsystem.h"
#include "engine/ui/ui_system.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/core_initializer.h"
#include "game/core/services/analytics.h"

namespace app {
namespace {

// Preferences, resources, sound and the device's small services. A headless run keeps its
// preferences and reminders in memory unless it was given a data folder.
void InstallPlatformServices(engine::World& world, const ServiceConfig& config) {
  const bool useDataFolder = !config.headless || !config.dataDir.empty();
  const std::filesystem::path data = engine::ResolveDataFolder(config.dataDir);
  if (useDataFolder) {
    world
        .AddSubsystemAs<engine::Preferences, engine::FilePreferences>(
            data / engine::FilePreferences::kDefaultFileName)
        .SetWriteAtFrameEnd(true);
  } else {
    world.AddSubsystemAs<engine::Preferences, engine::MemoryPreferences>();
  }
  world.AddSubsystem<engine::Resources>(engine::AssetRoots(config.assetsDir));
  if (config.headless) {
    world.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::HeadlessAudioBackend>());
    world.AddSubsystemAs<engine::Device, engine::HeadlessDevice>();
  } else {
    world.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::OpenAlAudioBackend>());
    world.AddSubsystemAs<engine::Device, engine::SdlDevice>();
  }
  auto& clock = world.AddSubsystem<engine::Clock>();
  world.AddSubsystem<engine::LocalNotifications>(
      useDataFolder ? data / engine::LocalNotifications::kDefaultFileName : std::filesystem::path(),
      clock);
  // Analytics lines go next to the preferences; a development run (--dev) records none.
  Core::Services::Analytics::Configure(
      useDataFolder ? data / Core::Services::Analytics::FILE_NAME : std::filesystem::path(),
      !config.dev);
}

// The window (renderer and input) or their headless stand-ins, then the interface on top. A window
// that cannot be opened leaves the run headless: the runner sees no DesktopWindow.
void InstallPresentation(engine::World& world, const ServiceConfig& config) {
  std::string error;
  engine::DesktopConfig desktop;
  desktop.assetsDir = config.assetsDir;
  if (config.headless || !engine::InstallDesktopServices(world, desktop, error)) {
    if (!config.headless) engine::Log::Error(engine::Log::Cat("no window: ", error));
    engine::InstallHeadlessRender(world);
    engine::InstallScriptedInput(world);
  }
  engine::InstallUi(world);
}

}  // namespace

void InstallServices(engine::World& world, const ServiceConfig& config) {
  // Each engine service adds its backend here, headless or real according to config.
  InstallPresentation(world, config);
  InstallPlatformServices(world, config);
  // Animation and particles run the same with or without a device; particles reach the renderer
  // through its billboard queue when there is one.
  world.AddSubsystem<engine::AnimationSystem>();
  world.AddSubsystem<engine::ParticleSimulation>();
  // Physics (also the world's ray caster, for taps on objects and particle collisions) and
  // navigation run the same with or without a device.
  world.AddSubsystemAs<engine::WorldRaycaster, engine::PhysicsWorld>(
      engine::CreateBulletPhysicsBackend());
  world.AddSubsystem<engine::NavigationWorld>(engine::CreateDetourNavigationBackend());
  // Named scenes, loaded in the background behind the loaders' curtains.
  world.AddSubsystem<engine::SceneManager>(world);
  // Tweens, sequences and delayed calls, in every world.
  engine::TweenSubsystem::Install(world);
  // The game's core services (the save store first) start once the first scene has come alive,
  // before any of its components first runs.
  Core::CoreInitializer::Install(world);
  (void)world;
  (void)config;
}

}  // namespace app

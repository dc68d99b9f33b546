/*
 * Fills a world with its services in one fixed sequence: presentation, platform services, physics,
 * simulation, scene manager, tweens. The headless flag is consulted separately for presentation,
 * device and sound, so a window that fails to open does not switch the other two over. The helpers
 * share nothing but the world and the configuration, and moving a call, or a line inside a helper,
 * also moves that service's place in the frame.
 */
#include "engine/services/engine_services.h"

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
#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/device/headless_device.h"
#include "engine/device/local_notifications.h"
#include "engine/navigation/navigation_world.h"
#include "engine/particles/particle_simulation.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/file_preferences.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween_subsystem.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

void InstallPresentation(World& world, const EngineServicesConfig& config) {
  std::string error;
  // Headless is tested first, so no desktop install is attempted then. When the attempt fails,
  // this same branch puts in the headless renderer and scripted input, and error holds the reason
  // to log.
  if (config.headless || !InstallDesktopServices(world, config.window, error)) {
    if (!config.headless) Log::Error(Log::Cat("no window: ", error));
    InstallHeadlessRender(
        world, {static_cast<float>(config.window.width), static_cast<float>(config.window.height)});
    InstallScriptedInput(world);
  }
  // Shared by both branches, and placed after them so that the interface comes behind the renderer
  // and input in the hook order.
  InstallUi(world);
}

void InstallPreferences(World& world, const EngineServicesConfig& config) {
  // A store passed by the caller wins even when a file is also named; the file in turn wins over
  // the in-memory store.
  if (config.preferences)
    world.Provide<Preferences>(*config.preferences);
  else if (!config.preferencesFile.empty())
    world.AddSubsystemAs<Preferences, FilePreferences>(config.preferencesFile)
        .SetWriteAtFrameEnd(true);
  else
    world.AddSubsystemAs<Preferences, MemoryPreferences>();
}

void InstallPlatform(World& world, const EngineServicesConfig& config) {
  InstallPreferences(world, config);
  world.AddSubsystem<Resources>(config.assetRoots);
  if (config.headless)
    world.AddSubsystemAs<Device, HeadlessDevice>();
  else
    world.AddSubsystemAs<Device, SdlDevice>();
  // The clock has to be added before the reminders, because they are constructed with it.
  auto& clock = world.AddSubsystem<Clock>();
  world.AddSubsystem<LocalNotifications>(config.notificationsFile, clock);
}

// In the order world.h gives the simulation; sound last, so that a clip started anywhere earlier
// in the frame is heard from this frame on.
void InstallSimulation(World& world, const EngineServicesConfig& config) {
  world.AddSubsystem<AnimationSystem>();
  world.AddSubsystem<NavigationWorld>(CreateDetourNavigationBackend());
  world.AddSubsystem<ParticleSimulation>();
  if (config.headless)
    world.AddSubsystem<AudioSystem>(std::make_unique<HeadlessAudioBackend>());
  else
    world.AddSubsystem<AudioSystem>(std::make_unique<OpenAlAudioBackend>());
}

}  // namespace

void InstallEngineServices(World& world, const EngineServicesConfig& config) {
  InstallPresentation(world, config);
  InstallPlatform(world, config);
  // Also the world's ray caster, for taps on objects and particle collisions.
  world.AddSubsystemAs<WorldRaycaster, PhysicsWorld>(CreateBulletPhysicsBackend());
  InstallSimulation(world, config);
  world.AddSubsystem<SceneManager>(world);
  TweenSubsystem::Install(world);
}

}  // namespace engine

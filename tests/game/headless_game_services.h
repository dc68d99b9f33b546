#pragma once
// The services the game's scenes use, on their headless backends, for worlds that run real scenes
// outside the executable (scene tests, the bot's tests, benchmarks): the given preferences, the
// game's assets and generated clips, headless render (540 x 960), scripted input, the interface,
// animation, particles, physics, the scene manager and tweens. Then the game's statics start clean
// and its content is registered; the caller registers any stand-in scenes and starts the core
// services.

#include <memory>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/backends/headless_audio/headless_audio_backend.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/device/headless_device.h"
#include "engine/particles/particle_simulation.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween_subsystem.h"
#include "engine/ui/ui_system.h"
#include "game_statics.h"
#include "scenes/content.h"

struct HeadlessGameServices {
  engine::ScriptedInput& input;
  engine::SceneManager& scenes;
};

inline HeadlessGameServices InstallHeadlessGameServices(engine::World& w,
                                                        engine::Preferences& prefs) {
  w.Provide<engine::Preferences>(prefs);
  w.AddSubsystemAs<engine::Device, engine::HeadlessDevice>();
  w.AddSubsystem<engine::Resources>(engine::AssetRoots(VEXMOOR_ASSETS_DIR));
  w.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::HeadlessAudioBackend>());
  engine::InstallHeadlessRender(w);
  engine::ScriptedInput& input = engine::InstallScriptedInput(w);
  engine::InstallUi(w);
  w.AddSubsystem<engine::AnimationSystem>();
  w.AddSubsystem<engine::ParticleSimulation>();
  w.AddSubsystemAs<engine::WorldRaycaster, engine::PhysicsWorld>(
      engine::CreateBulletPhysicsBackend());
  engine::SceneManager& scenes = w.AddSubsystem<engine::SceneManager>(w);
  engine::TweenSubsystem::Install(w);
  ResetGameStatics();
  Scenes::RegisterContent(w);
  return {input, scenes};
}

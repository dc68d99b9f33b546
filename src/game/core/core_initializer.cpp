#include "game/core/core_initializer.h"

#include "engine/core/world.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/scenes/scene_loader.h"
#include "game/core/services/ads_bridge.h"

namespace Core {

void CoreInitializer::Install(engine::World& world) {
  if (initialized_ || hookedWorld_ == &world) return;
  hookedWorld_ = &world;
  sceneToken_ =
      world.OnSceneActivated.Subscribe([](engine::Scene& scene) { OnFirstSceneActivated(scene); });
}

void CoreInitializer::OnFirstSceneActivated(engine::Scene&) {
  if (hookedWorld_) hookedWorld_->OnSceneActivated.Unsubscribe(sceneToken_);  // first scene only
  hookedWorld_ = nullptr;
  Init();
  // The game's own loader makes its curtain at the same moment.
  SceneManagement::CustomSceneLoader::Init();
}

void CoreInitializer::Init() {
  if (initialized_) return;
  initialized_ = true;
  // The order is fixed: every later service may read the save document.
  Tools::Saves::SaveManager::Init();
  // Then, each started here by the module that builds it, in this order: the advert bridge,
  // Localization::LocalizationManager, Audio::AudioController, SceneManagement::SceneLoader.
  // A localization table that fails to load is logged; the other services still start.
  Services::AdsBridge::Init();
  Localization::LocalizationManager::Init();
  Audio::AudioController::Init();
  SceneManagement::SceneLoader::Init();
}

void CoreInitializer::Reset() {
  if (hookedWorld_ && hookedWorld_ == engine::World::Current())
    hookedWorld_->OnSceneActivated.Unsubscribe(sceneToken_);
  hookedWorld_ = nullptr;
  sceneToken_ = {};
  initialized_ = false;
}

}  // namespace Core

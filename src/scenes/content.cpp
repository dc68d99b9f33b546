#include "scenes/content.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "scenes/prefabs/loading_screen_prefab.h"

namespace Scenes {

void RegisterScenes(engine::SceneManager& scenes) {
  // The boot scene: empty; the core services start when it comes alive and load the first scene.
  scenes.Register("Init", [](engine::Scene&) {});
}

void RegisterPrefabs(engine::Resources& resources) {
  resources.RegisterPrefab(LOADING_SCREEN_PREFAB, BuildLoadingScreen);
}

void RegisterContent(engine::World& world) {
  if (auto* scenes = world.Get<engine::SceneManager>()) RegisterScenes(*scenes);
  if (auto* resources = world.Get<engine::Resources>()) RegisterPrefabs(*resources);
}

}  // namespace Scenes

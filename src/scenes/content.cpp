/*
 * Ties scene and prefab names to the code or files that build them. RegisterContent is the entry
 * point: it installs the art cache first, then fills the scene manager and the resources if the
 * world has them. Nothing is built here; the builders are handed over as functions, to be run when
 * something asks for the name.
 */
#include "scenes/content.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "game/splash/init_script.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/city_levels.h"
#include "scenes/city/city_prefabs.h"
#include "scenes/city/drop_prefabs.h"
#include "scenes/city/monster_prefab.h"
#include "scenes/city_ui/level_interface_prefab.h"
#include "scenes/city_ui/level_rules_prefab.h"
#include "scenes/laboratory/labaratory_scene.h"
#include "scenes/map/map_scene.h"
#include "scenes/prefabs/loading_screen_prefab.h"
#include "scenes/prefabs/reward_widgets.h"
#include "scenes/prefabs/settings_panel_prefab.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"
#include "scenes/td/td_prefabs.h"
#include "scenes/td_ui/td_interface_prefab.h"

namespace Scenes {

void RegisterScenes(engine::SceneManager& scenes) {
  // The boot scene: the core services start when it comes alive and load the first scene; its
  // start-up component runs once per application start, whatever scene comes first.
  scenes.Register("Init", [](engine::Scene& scene) {
    scene.CreateObject("InitScript").AddComponent<InitScript>();
  });
  // One table of component types serves the scenes that come from files; those built in code do
  // not need it.
  auto types = MakeSceneComponentTypes();
  scenes.Register(SPLASH_SCENE, SceneFromFile(SPLASH_SCENE, types));
  scenes.Register(LABARATORY_SCENE, BuildLabaratory);
  // Levels count from 1 up to and including CITY_LEVEL_COUNT. CityLevelScene(level) gives both the
  // registered name and the name the file is found by, so the two cannot drift apart.
  for (int level = 1; level <= City::CITY_LEVEL_COUNT; ++level)
    scenes.Register(City::CityLevelScene(level), SceneFromFile(City::CityLevelScene(level), types));
  scenes.Register(MAP_SCENE, BuildMap);
  scenes.Register(TowerDefence::TD_LEVEL_SCENE, SceneFromFile(TowerDefence::TD_LEVEL_SCENE, types));
}

// Pairs each name with its builder; the laboratory, city and tower defence groups register their
// own.
void RegisterPrefabs(engine::Resources& resources) {
  resources.RegisterPrefab(LOADING_SCREEN_PREFAB, BuildLoadingScreen);
  resources.RegisterPrefab(SETTINGS_PANEL_PREFAB, BuildSettingsPanel);
  resources.RegisterPrefab(REWARDED_CARD_ANIMATION_PREFAB, BuildRewardedCardAnimation);
  resources.RegisterPrefab(LEVEL_INTERFACE_PREFAB, BuildLevelInterface);
  resources.RegisterPrefab(LEVEL_RULES_PREFAB, BuildLevelRules);
  resources.RegisterPrefab(TD_INTERFACE_PREFAB, BuildTDInterface);
  RegisterLabaratoryPrefabs(resources);
  City::RegisterCityPrefabs(resources);
  City::RegisterDropPrefabs(resources);
  City::RegisterMonsterPrefabs(resources);
  TowerDefence::RegisterTDPrefabs(resources);
}

void RegisterContent(engine::World& world) {
  // Before the first frame: scenes and prefabs are built inside frames, when the world's services
  // cannot grow.
  Art::WorldCache::Install(world);
  if (auto* scenes = world.Get<engine::SceneManager>()) RegisterScenes(*scenes);
  if (auto* resources = world.Get<engine::Resources>()) RegisterPrefabs(*resources);
}

}  // namespace Scenes

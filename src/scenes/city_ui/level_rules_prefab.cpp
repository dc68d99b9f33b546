#include "scenes/city_ui/level_rules_prefab.h"

#include "engine/core/fields.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/ui/progress_bar.h"
#include "game/ui/time_out.h"
#include "scenes/city_ui/end_sequences.h"
#include "scenes/city_ui/level_interface_prefab.h"

namespace Scenes {

engine::GameObject& BuildLevelRules(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject& level = scene.CreateObject("Level", parent);
  // Built asleep, so that the manager is wired before it comes alive.
  level.SetActive(false);
  // First on the object, before the interface below it: its start step sets the countdown up
  // before the start overlay runs it.
  auto& manager = level.AddComponent<Game::LevelManager>();
  engine::GameObject& ui = BuildLevelInterface(scene, &level.GetTransform());
  engine::SetFields(manager, {{"_timer", ui.GetComponentInChildren<Game::Timer>(true)},
                              {"_progressBar", ui.GetComponentInChildren<UI::ProgressBar>(true)},
                              {"_timeOut", ui.GetComponentInChildren<UI::TimeOut>(true)}});
  const CityUi::EndSequences endings = CityUi::BuildEndSequences(scene, level, ui);
  engine::SetFields(manager, {{"_winAnim", *endings.win}, {"_failAnim", *endings.fail}});
  level.SetActive(true);
  return level;
}

}  // namespace Scenes

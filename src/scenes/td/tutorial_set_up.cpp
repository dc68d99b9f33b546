/*
 * On waking, adds the tutorial component to the hint object, hands it the game panel and level
 * manager, and routes the dismiss button to its Skip.
 */
#include "scenes/td/tutorial_set_up.h"

#include "engine/core/log.h"
#include "game/tower_defence/td_tutorial.h"

namespace Scenes::TowerDefence {

void TutorialSetUp::Awake() {
  engine::GameObject* hint = _hint.Get();
  if (!hint) {
    engine::Log::Error("TutorialSetUp: no hint to put the tutorial on: no wave will start");
  } else {
    auto& tutorial = hint->AddComponent<TD::TDTutorial>();
    engine::SetFields(tutorial, {{"_gamePanel", _gamePanel}, {"_levelManager", _levelManager}});
    if (engine::Button* button = _skipButton.Get())
      button->OnClick.Subscribe([skip = engine::Handle<TD::TDTutorial>(tutorial)] {
        // Looked up at each click, so one that comes after the tutorial is gone does nothing.
        if (TD::TDTutorial* t = skip.Get()) t->Skip();
      });
    else
      engine::Log::Error("TutorialSetUp: the hint has no dismiss button");
  }
}

}  // namespace Scenes::TowerDefence

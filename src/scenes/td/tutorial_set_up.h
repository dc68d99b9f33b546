#pragma once
// Puts the level's first-time tutorial (TD::TDTutorial) on the interface's hint, which the
// tutorial removes when it is dismissed, and binds the hint's dismiss button to it. The hint is
// built by the interface's prefab, which a scene file cannot add a component to; this set-up,
// beside the level manager, does it when it comes alive and has nothing more to do.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/tower_defence/level_manager.h"

namespace Scenes::TowerDefence {

class TutorialSetUp final : public engine::Component {
 public:
  static void Fields(engine::FieldList<TutorialSetUp>& f) {
    f.Add("_hint", &TutorialSetUp::_hint);
    f.Add("_skipButton", &TutorialSetUp::_skipButton);
    f.Add("_gamePanel", &TutorialSetUp::_gamePanel);
    f.Add("_levelManager", &TutorialSetUp::_levelManager);
  }

  void Awake() override;

 private:
  engine::Handle<engine::GameObject> _hint;
  engine::Handle<engine::Button> _skipButton;
  engine::Handle<engine::CanvasGroup> _gamePanel;
  engine::Handle<TD::LevelManager> _levelManager;
};

}  // namespace Scenes::TowerDefence

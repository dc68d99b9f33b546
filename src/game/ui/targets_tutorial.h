#pragma once
// The hint of what to destroy, on the first level only (while the first-mix tutorial is still
// due): the level's interface stays hidden and the start overlay waits until the player
// dismisses the hint with Skip(). On any other level the hint skips itself when first run.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace UI {

class TargetsTutorial : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.35f;

  static void Fields(engine::FieldList<TargetsTutorial>& f) {
    f.Add("_gamePanel", &TargetsTutorial::_gamePanel);
    f.Add("_startAnim", &TargetsTutorial::_startAnim);
  }

  // Starts the level's opening, fades the interface in and removes the hint.
  void Skip();

  void Start() override;

 private:
  engine::Handle<engine::CanvasGroup> _gamePanel;
  engine::Handle<engine::GameObject> _startAnim;
};

}  // namespace UI

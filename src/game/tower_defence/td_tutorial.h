#pragma once
// The first-time hint of the tower-defence level. When first run it hides the level's interface
// (_gamePanel, inactive and transparent); while the first tower-defence tutorial is pending the
// hint waits for its dismiss control (Skip), otherwise it skips at once. Skip brings the interface
// back (fading in over FADE_TIME), starts the first wave and removes the hint. Only a won level
// completes the tutorial, so a lost first level shows the hint again.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace TD {

class LevelManager;

class TDTutorial : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.35f;

  static void Fields(engine::FieldList<TDTutorial>& f);

  void Skip();

  void Start() override;

 private:
  engine::Handle<engine::CanvasGroup> _gamePanel;
  engine::Handle<LevelManager> _levelManager;
  bool _skipped = false;
};

}  // namespace TD

/*
 * Holds the level's interface back while the first-mix tutorial is due; otherwise goes straight to
 * Skip, which opens the level and destroys this object.
 */
#include "game/ui/targets_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/progress/tutorial.h"

namespace UI {

void TargetsTutorial::Start() {
  if (!::Tutorial::FirstMixTutorial()) {
    Skip();
    return;
  }
  if (engine::CanvasGroup* panel = _gamePanel.Get()) panel->SetAlpha(0);
}

void TargetsTutorial::Skip() {
  // A repeated call before the destruction takes effect would start the fade again.
  if (GetGameObject().IsDestroyPending()) return;
  if (engine::GameObject* opening = _startAnim.Get()) opening->SetActive(true);
  if (engine::CanvasGroup* panel = _gamePanel.Get()) engine::tween::Fade(*panel, 1, FADE_TIME);
  engine::Destroy(GetGameObject());
}

}  // namespace UI

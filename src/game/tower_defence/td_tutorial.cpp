/*
 * Holds back the level's interface and first wave until the hint is dismissed. Start hides the
 * panel, and Skip, called by the dismiss control or by Start itself, undoes that and hands over to
 * the level manager.
 */
#include "game/tower_defence/td_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/ui_tweens.h"
#include "game/progress/tutorial.h"
#include "game/tower_defence/level_manager.h"

namespace TD {

void TDTutorial::Fields(engine::FieldList<TDTutorial>& f) {
  f.Add("_gamePanel", &TDTutorial::_gamePanel);
  f.Add("_levelManager", &TDTutorial::_levelManager);
}

void TDTutorial::Start() {
  if (engine::CanvasGroup* panel = _gamePanel.Get()) {
    panel->GetGameObject().SetActive(false);
    panel->SetAlpha(0);
  }
  // After the hiding above, since Skip reactivates the panel and fades it up from 0.
  if (!Tutorial::FirstTDTutorial()) Skip();
}

void TDTutorial::Skip() {
  // Once: the dismiss control and the level's own start must not send two first waves.
  if (_skipped) return;
  _skipped = true;
  if (engine::CanvasGroup* panel = _gamePanel.Get()) {
    panel->GetGameObject().SetActive(true);
    engine::tween::Fade(*panel, 1, FADE_TIME);
  }
  if (LevelManager* manager = _levelManager.Get())
    manager->SummonNewWave();
  else
    engine::Log::Error(engine::Log::Cat("TD tutorial \"", GetGameObject().Name(),
                                        "\": no level manager; no wave will come"));
  // Last, as the lines above still use this object.
  engine::Destroy(GetGameObject());
}

}  // namespace TD

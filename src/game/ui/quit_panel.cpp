/*
 * Slides the quit panel in and out and holds both kinds of level paused meanwhile. Show pauses at
 * once; Close only starts the way back, and Closed lifts the pause and deactivates the object when
 * the slide ends. _isOpen flips at the start of either move, so it tells where the panel is
 * heading, not where it is. PauseButton drives the panel from its click and the back key.
 */
#include "game/ui/quit_panel.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/city/level/level_manager.h"
#include "game/core/device/extention.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/tower_defence/td_level_state.h"

namespace UI {

namespace {

// Sets both flags, so the panel need not know which kind of level is running.
void HoldLevels(bool paused) {
  Game::LevelManager::SetIsPaused(paused);
  TD::LevelState::SetIsPaused(paused);
}

}  // namespace

void QuitPanel::Show() {
  if (_isOpen) return;
  _isOpen = true;
  HoldLevels(true);
  GetGameObject().SetActive(true);
  if (engine::Image* fade = _fade.Get()) {
    engine::tween::Kill(*fade);
    engine::tween::Fade(*fade, FADE_ALPHA, FADE_TIME);
  }
  if (engine::RectTransform* panel = _panel.Get()) {
    engine::tween::Kill(*panel);
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, ABOVE});
    engine::tween::AnchorPosY(*panel, 0, SLIDE_TIME);
  }
}

void QuitPanel::Close() {
  if (!_isOpen) return;
  _isOpen = false;
  if (engine::Image* fade = _fade.Get()) {
    engine::tween::Kill(*fade);
    engine::tween::Fade(*fade, 0, FADE_TIME);
  }
  engine::RectTransform* panel = _panel.Get();
  if (!panel) {
    // With no panel there is no slide whose end could call this, and the levels would stay paused.
    Closed();
    return;
  }
  engine::tween::Kill(*panel);
  engine::tween::AnchorPosY(*panel, BELOW, SLIDE_TIME)
      .OnComplete(engine::Bound(*this, &QuitPanel::Closed));
}

void QuitPanel::Closed() {
  // Opened again while it slid away: it stays.
  if (_isOpen) return;
  HoldLevels(false);
  GetGameObject().SetActive(false);
}

void QuitPanel::Quit() { Core::SceneManagement::CustomSceneLoader::ActivateScene(); }

void PauseButton::Start() {
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    _clickToken = button->OnClick.Subscribe(engine::Bound(*this, &PauseButton::Pause));
}

void PauseButton::OnDestroy() {
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    button->OnClick.Unsubscribe(_clickToken);
}

bool PauseButton::LevelInPlay() {
  // Show sets both pause flags, so a click is ignored while the panel is open and also while it
  // slides away, until Closed clears them.
  return !Game::LevelManager::IsPaused() && !Game::LevelManager::IsFinished() &&
         !TD::LevelState::IsPaused() && !TD::LevelState::IsFinished();
}

void PauseButton::Pause() {
  QuitPanel* panel = _quitPanel.Get();
  if (panel && LevelInPlay()) panel->Show();
}

void PauseButton::Update() {
  if (!Core::Tools::Extention::IsBackPressed()) return;
  QuitPanel* panel = _quitPanel.Get();
  if (!panel) return;
  if (panel->IsOpen())
    panel->Close();
  else
    Pause();
}

}  // namespace UI

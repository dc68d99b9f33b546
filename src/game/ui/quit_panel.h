#pragma once
// The in-level quit confirmation. Show (the level's pause button, or the back key) holds both
// level kinds (the city's Game::LevelManager and the tower defence's TD::LevelState IsPaused), so
// the countdown, the crowds and the attackers freeze; the veil darkens to FADE_ALPHA and the
// panel slides down from above the screen. Close (its resume button, or the back key again)
// slides it on below the screen and lets the level run again. Quit goes to the preloaded
// laboratory without recording the level's result.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace UI {

class QuitPanel : public engine::Component {
 public:
  static constexpr float ABOVE = 2000, BELOW = -2000;
  static constexpr float FADE_ALPHA = 0.75f, FADE_TIME = 0.35f, SLIDE_TIME = 0.5f;

  static void Fields(engine::FieldList<QuitPanel>& f) {
    f.Add("_panel", &QuitPanel::_panel);
    f.Add("_fade", &QuitPanel::_fade);
  }

  void Show();
  void Close();
  void Quit();

  // Shown and not on its way out.
  bool IsOpen() const { return _isOpen; }

 private:
  void Closed();

  engine::Handle<engine::RectTransform> _panel;
  engine::Handle<engine::Image> _fade;
  bool _isOpen = false;
};

// The level's pause button: a tap on its button, or the device's back key (Esc on a desktop),
// opens the quit confirmation; the back key closes it again. Nothing happens while the level is
// held by something else (the extra-time offer) or is over (its result panels).
class PauseButton : public engine::Component {
 public:
  static void Fields(engine::FieldList<PauseButton>& f) {
    f.Add("_quitPanel", &PauseButton::_quitPanel);
  }

  void Pause();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Whether the level is in play: neither held nor finished.
  static bool LevelInPlay();

  engine::Handle<QuitPanel> _quitPanel;
  engine::EventToken _clickToken;
};

}  // namespace UI

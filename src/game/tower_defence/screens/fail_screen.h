#pragma once
// The offer of a lost tower-defence level again. Show hides the level's interface (the monster
// stops), darkens the level and slides the panel in: with a rewarded advert ready its advert
// content, whose refuse button ("no thanks") comes NO_THANKS_DELAY later; without one its plain
// content, whose only button refuses. Exactly one outcome a showing: PlayRewarded's advert
// watched to its end brings the interface back and runs onSucces (the level plays again);
// Close costs REFUSE_PENALTY gold (never below 0) and runs onFailed once the panel is away. An
// advert closed early changes nothing; the offer stays up.

#include <functional>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/tower_defence/td_actors.h"

namespace TD::GameUI {

class FailScreen : public LevelFailScreen {
 public:
  static constexpr const char* PLACEMENT = "+30 seconds TD RV";
  static constexpr int REFUSE_PENALTY = 1000;
  static constexpr float NO_THANKS_DELAY = 1.5f;

  static void Fields(engine::FieldList<FailScreen>& f) {
    f.Add("_gameUI", &FailScreen::_gameUI);
    f.Add("_joystick", &FailScreen::_joystick);
    f.Add("_panel", &FailScreen::_panel);
    f.Add("_fade", &FailScreen::_fade);
    f.Add("_rvPanel", &FailScreen::_rvPanel);
    f.Add("_normalPanel", &FailScreen::_normalPanel);
    f.Add("_noThanks", &FailScreen::_noThanks);
  }

  void Show(std::function<void()> onSucces, std::function<void()> onFailed) override;
  // The advert button.
  void PlayRewarded();
  // The refuse button, and the button of the plain content.
  void Close();

 private:
  void OnRewarded(unsigned showing);
  void ShowNoThanks(unsigned showing);

  engine::Handle<engine::CanvasGroup> _gameUI;
  engine::Handle<engine::FloatingJoystick> _joystick;
  engine::Handle<engine::RectTransform> _panel;
  engine::Handle<engine::Image> _fade;
  engine::Handle<engine::GameObject> _rvPanel;
  engine::Handle<engine::GameObject> _normalPanel;
  engine::Handle<engine::CanvasGroup> _noThanks;
  std::function<void()> _onSucces;
  std::function<void()> _onFailed;
  // Counts the showings, so that a reward or a delayed button of an earlier one is not taken for
  // this one; _waiting holds from a showing until its outcome.
  unsigned _showing = 0;
  bool _waiting = false;
};

}  // namespace TD::GameUI

#pragma once
// The offer of thirty more seconds when a level's countdown has run out short of the chest share.
// TimeOut slides in over the darkened level with the share reached as a bar, and reports exactly
// one outcome a showing: onSucces once an advert has been watched to its end (the panel goes and
// the in-level interface comes back), onFailed when the player refuses or the offer's countdown
// (TimeOutTimer) refuses for him (the interface stays hidden: the level ends). An advert closed
// early changes nothing; the offer stays up.
//
// TimeOutTimer is the offer's countdown: its animator, disabled until StartTimer, calls
// NeedNoThanks when the refuse button may show and EndedTime when the time is up.

#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/city/level/level_actors.h"
#include "game/ui/sliding_offer.h"

namespace UI {

class TimeOutTimer : public engine::Component {
 public:
  static void Fields(engine::FieldList<TimeOutTimer>& f) {
    f.Add("_animator", &TimeOutTimer::_animator);
  }

  engine::Event<> OnNeedNoThanks;
  engine::Event<> OnEndedTime;

  // Runs the countdown from its start, also when an earlier showing ran it.
  void StartTimer();
  // Cues of the countdown animation.
  void NeedNoThanks() { OnNeedNoThanks.Raise(); }
  void EndedTime() { OnEndedTime.Raise(); }

 private:
  engine::Handle<engine::Animator> _animator;
};

class TimeOut : public Game::TimeOutOffer {
 public:
  static constexpr const char* PLACEMENT = "+30 seconds RV";
  // Anchored heights of the sliding panel: above the screen, on it, below it.
  static constexpr float ABOVE = SlidingOffer::ABOVE, SHOWN = SlidingOffer::SHOWN,
                         BELOW = SlidingOffer::BELOW;
  static constexpr float FADE_ALPHA = SlidingOffer::FADE_ALPHA;
  static constexpr float FADE_TIME = SlidingOffer::FADE_TIME;
  static constexpr float SLIDE_TIME = SlidingOffer::SLIDE_TIME;
  // The bar's width at 0 % and its growth per percent; its height.
  static constexpr float BAR_BASE = 25, BAR_PER_PERCENT = 6, BAR_HEIGHT = 40;

  static void Fields(engine::FieldList<TimeOut>& f) {
    f.Add("_gameUI", &TimeOut::_gameUI);
    f.Add("_joystick", &TimeOut::_joystick);
    f.Add("_panel", &TimeOut::_panel);
    f.Add("_fade", &TimeOut::_fade);
    f.Add("_timer", &TimeOut::_timer);
    f.Add("_progressText", &TimeOut::_progressText);
    f.Add("_progressImage", &TimeOut::_progressImage);
    f.Add("_noThanks", &TimeOut::_noThanks);
  }

  void Show(int percent, std::function<void()> onSucces, std::function<void()> onFailed) override;
  // The advert button.
  void PlayRewarded();
  // The refuse button, and the countdown's end.
  void Close();

  void OnDestroy() override { StopListening(); }

 private:
  void OnRewarded(unsigned showing);
  void ShowNoThanks();
  void StopListening();
  void SlideOut(std::function<void()> then);

  engine::Handle<engine::CanvasGroup> _gameUI;
  engine::Handle<engine::FloatingJoystick> _joystick;  // empty in a level without one
  engine::Handle<engine::RectTransform> _panel;
  engine::Handle<engine::Image> _fade;
  engine::Handle<TimeOutTimer> _timer;
  engine::Handle<engine::Text> _progressText;
  engine::Handle<engine::Image> _progressImage;
  engine::Handle<engine::CanvasGroup> _noThanks;
  std::function<void()> _onSucces;
  std::function<void()> _onFailed;
  // Counts the showings, so that a reward arriving for an earlier one is not taken for this one;
  // _waiting holds from a showing until its outcome.
  unsigned _showing = 0;
  bool _waiting = false;
  engine::EventToken _noThanksToken;
  engine::EventToken _endedToken;
};

}  // namespace UI

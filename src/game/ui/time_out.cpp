/*
 * Takes the offer from Show to a single outcome. Show stores the callbacks, slides the panel in
 * and then starts the countdown; OnRewarded or Close, whichever acts first, ends the wait.
 * SlideOut drops _waiting before the panel moves, so later taps, cues and rewards are ignored,
 * while the outcome's callback waits for the slide to end.
 */
#include "game/ui/time_out.h"

#include <utility>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"

namespace UI {

void TimeOutTimer::StartTimer() {
  engine::Animator* animator = _animator.Get();
  if (!animator) {
    engine::Log::Error("The extra-time offer's countdown has no animator; it never ends");
    return;
  }
  // Enabling starts the animation from its first state.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
}

void TimeOut::Show(int percent, std::function<void()> onSucces, std::function<void()> onFailed) {
  // Drops the subscriptions of an earlier showing, so that the countdown's events are not handled
  // twice.
  StopListening();
  ++_showing;
  _waiting = true;
  engine::RectTransform* panel = _panel.Get();
  // Only the height is reset, since an earlier showing leaves the panel below the screen.
  if (panel) panel->SetAnchoredPosition({panel->AnchoredPosition().x, ABOVE});
  if (engine::Text* text = _progressText.Get()) text->SetText("");
  // At 50 percent the bar is 50 * 6 + 25 = 325 wide.
  if (engine::Image* bar = _progressImage.Get())
    bar->GetRectTransform()->SetSizeDelta(
        {static_cast<float>(percent) * BAR_PER_PERCENT + BAR_BASE, BAR_HEIGHT});

  GetGameObject().SetActive(true);
  _onSucces = std::move(onSucces);
  _onFailed = std::move(onFailed);

  SlidingOffer::HideGameUi(*this, _gameUI, _joystick);
  SlidingOffer::SlideIn(_fade, _panel, engine::Bound(*this, [](TimeOut& offer) {
                          // An outcome reached before the panel has arrived must not be followed
                          // by a countdown.
                          if (!offer._waiting) return;
                          if (TimeOutTimer* timer = offer._timer.Get()) timer->StartTimer();
                        }));
  SlidingOffer::HideNoThanks(_noThanks);
  if (TimeOutTimer* timer = _timer.Get()) {
    _noThanksToken = timer->OnNeedNoThanks.Subscribe(engine::Bound(*this, &TimeOut::ShowNoThanks));
    _endedToken = timer->OnEndedTime.Subscribe(engine::Bound(*this, &TimeOut::Close));
  } else {
    engine::Log::Error("The extra-time offer has no countdown; only its buttons end it");
  }
}

void TimeOut::ShowNoThanks() {
  if (_waiting) SlidingOffer::ShowNoThanks(_noThanks);
}

void TimeOut::PlayRewarded() {
  if (!_waiting) return;
  Core::Services::RewardedAdService::ShowRewarded(
      engine::Bound(*this, &TimeOut::OnRewarded, _showing));
}

void TimeOut::OnRewarded(unsigned showing) {
  // An advert opened in showing 1 comes back with 1; if the offer has been shown again since,
  // _showing is 2 and the reward is ignored although _waiting is true.
  if (!_waiting || showing != _showing) return;
  StopListening();
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  SlidingOffer::ShowGameUi(_gameUI);
  SlideOut(engine::Bound(*this, [](TimeOut& offer) {
    offer.GetGameObject().SetActive(false);
    // The member is emptied before the call, so the callback can show the offer again without its
    // new onSucces being wiped afterwards.
    if (auto onSucces = std::exchange(offer._onSucces, nullptr)) onSucces();
  }));
}

void TimeOut::Close() {
  if (!_waiting) return;
  StopListening();
  SlideOut(engine::Bound(*this, [](TimeOut& offer) {
    if (auto onFailed = std::exchange(offer._onFailed, nullptr)) onFailed();
  }));
}

void TimeOut::SlideOut(std::function<void()> then) {
  _waiting = false;
  SlidingOffer::SlideOut(_fade, _panel, std::move(then));
}

void TimeOut::StopListening() {
  if (TimeOutTimer* timer = _timer.Get()) {
    timer->OnNeedNoThanks.Unsubscribe(_noThanksToken);
    timer->OnEndedTime.Unsubscribe(_endedToken);
  }
}

}  // namespace UI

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

using engine::tween::AnchorPosY;
using engine::tween::Fade;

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
  StopListening();
  ++_showing;
  _waiting = true;
  engine::RectTransform* panel = _panel.Get();
  if (panel) panel->SetAnchoredPosition({panel->AnchoredPosition().x, ABOVE});
  if (engine::Text* text = _progressText.Get()) text->SetText("");
  if (engine::Image* bar = _progressImage.Get())
    bar->GetRectTransform()->SetSizeDelta(
        {static_cast<float>(percent) * BAR_PER_PERCENT + BAR_BASE, BAR_HEIGHT});

  GetGameObject().SetActive(true);
  _onSucces = std::move(onSucces);
  _onFailed = std::move(onFailed);

  if (engine::CanvasGroup* gameUI = _gameUI.Get())
    Fade(*gameUI, 0, FADE_TIME).OnComplete(engine::Bound(*this, [](TimeOut& offer) {
      // As if the finger was lifted, so that the monster stops.
      if (engine::FloatingJoystick* joystick = offer._joystick.Get()) joystick->Release();
    }));
  if (engine::Image* fade = _fade.Get()) Fade(*fade, FADE_ALPHA, FADE_TIME);
  if (panel)
    AnchorPosY(*panel, SHOWN, SLIDE_TIME).OnComplete(engine::Bound(*this, [](TimeOut& offer) {
      if (!offer._waiting) return;
      if (TimeOutTimer* timer = offer._timer.Get()) timer->StartTimer();
    }));

  if (engine::CanvasGroup* noThanks = _noThanks.Get()) {
    noThanks->GetGameObject().SetActive(false);
    noThanks->SetAlpha(0);
  }
  if (TimeOutTimer* timer = _timer.Get()) {
    _noThanksToken = timer->OnNeedNoThanks.Subscribe(engine::Bound(*this, &TimeOut::ShowNoThanks));
    _endedToken = timer->OnEndedTime.Subscribe(engine::Bound(*this, &TimeOut::Close));
  } else {
    engine::Log::Error("The extra-time offer has no countdown; only its buttons end it");
  }
}

void TimeOut::ShowNoThanks() {
  engine::CanvasGroup* noThanks = _noThanks.Get();
  if (!noThanks || !_waiting) return;
  noThanks->GetGameObject().SetActive(true);
  Fade(*noThanks, 1, FADE_TIME);
}

void TimeOut::PlayRewarded() {
  if (!_waiting) return;
  Core::Services::RewardedAdService::ShowRewarded(
      engine::Bound(*this, &TimeOut::OnRewarded, _showing));
}

void TimeOut::OnRewarded(unsigned showing) {
  if (!_waiting || showing != _showing) return;
  StopListening();
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  if (engine::CanvasGroup* gameUI = _gameUI.Get()) {
    gameUI->GetGameObject().SetActive(true);
    Fade(*gameUI, 1, FADE_TIME);
  }
  SlideOut(engine::Bound(*this, [](TimeOut& offer) {
    offer.GetGameObject().SetActive(false);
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
  if (engine::Image* fade = _fade.Get()) Fade(*fade, 0, FADE_TIME);
  engine::RectTransform* panel = _panel.Get();
  if (!panel) {
    then();
    return;
  }
  engine::tween::Kill(*panel);
  AnchorPosY(*panel, BELOW, SLIDE_TIME).OnComplete(std::move(then));
}

void TimeOut::StopListening() {
  if (TimeOutTimer* timer = _timer.Get()) {
    timer->OnNeedNoThanks.Unsubscribe(_noThanksToken);
    timer->OnEndedTime.Unsubscribe(_endedToken);
  }
}

}  // namespace UI

/*
 * Runs the offer made after a lost level and guards its single outcome. Show stores the two
 * callbacks and opens the offer; OnRewarded and Close both clear _waiting before the panel slides
 * out, so whichever comes first shuts out the other. The callback itself runs only when the
 * slide-out ends.
 */
#include "game/tower_defence/screens/fail_screen.h"

#include <utility>

#include "engine/core/bound.h"
#include "engine/tween/tweens.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/wallet.h"
#include "game/ui/sliding_offer.h"

namespace TD::GameUI {

using Core::Services::RewardedAdService;
using UI::SlidingOffer;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void FailScreen::Show(std::function<void()> onSucces, std::function<void()> onFailed) {
  GetGameObject().SetActive(true);
  _onSucces = std::move(onSucces);
  _onFailed = std::move(onFailed);
  // Delayed calls and adverts carry this number, so one left from showing 1 is turned away during
  // showing 2.
  ++_showing;
  _waiting = true;

  SlidingOffer::HideGameUi(*this, _gameUI, _joystick);
  SlidingOffer::SlideIn(_fade, _panel);

  const bool advert = RewardedAdService::IsRewardedReady();
  SetShown(_rvPanel, advert);
  SetShown(_normalPanel, !advert);
  SlidingOffer::HideNoThanks(_noThanks);
  if (advert)
    engine::tween::DelayedCall(NO_THANKS_DELAY,
                               engine::Bound(*this, &FailScreen::ShowNoThanks, _showing));
}

void FailScreen::ShowNoThanks(unsigned showing) {
  if (_waiting && showing == _showing) SlidingOffer::ShowNoThanks(_noThanks);
}

void FailScreen::PlayRewarded() {
  if (!_waiting) return;
  // _waiting stays set here: an advert that earns no reward leaves both buttons working.
  RewardedAdService::ShowRewarded(engine::Bound(*this, &FailScreen::OnRewarded, _showing));
}

void FailScreen::OnRewarded(unsigned showing) {
  if (!_waiting || showing != _showing) return;
  _waiting = false;
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  SlidingOffer::ShowGameUi(_gameUI);
  SlidingOffer::SlideOut(_fade, _panel, engine::Bound(*this, [](FailScreen& screen) {
                           // Taken out of the member, and the object hidden, before the call,
                           // since the callback may lead to Show again, which refills the member
                           // and reactivates the object.
                           auto onSucces = std::exchange(screen._onSucces, nullptr);
                           screen.GetGameObject().SetActive(false);
                           if (onSucces) onSucces();
                         }));
}

void FailScreen::Close() {
  if (!_waiting) return;
  _waiting = false;
  Wallet::RemoveMoney(REFUSE_PENALTY);
  SlidingOffer::SlideOut(_fade, _panel, engine::Bound(*this, [](FailScreen& screen) {
                           if (auto onFailed = std::exchange(screen._onFailed, nullptr)) onFailed();
                         }));
}

}  // namespace TD::GameUI

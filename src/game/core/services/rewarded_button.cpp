/*
 * Keeps one armed offer between Show and an earned reward: PlayRewarded hands OnRewarded to the
 * advert service, and only that callback spends the offer, so an advert that earns nothing leaves
 * it armed.
 */
#include "game/core/services/rewarded_button.h"

#include "engine/core/bound.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"

namespace UI {

void RewardedButton::Show(std::function<void()> onRewarded, std::function<void()> onCanceled) {
  _onRewarded = std::move(onRewarded);
  _onCanceled = std::move(onCanceled);
  _isShowedRewarded = false;
}

void RewardedButton::PlayRewarded() {
  if (_isShowedRewarded || !Core::Services::RewardedAdService::IsRewardedReady()) return;
  // The advert may outlive the button (a scene change while it shows).
  Core::Services::RewardedAdService::ShowRewarded(
      engine::Bound(*this, &RewardedButton::OnRewarded));
}

// The flag is set before the callback, which therefore already sees IsShowedRewarded as true.
void RewardedButton::OnRewarded() {
  _isShowedRewarded = true;
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  if (_onRewarded) _onRewarded();
}

void RewardedButton::Cancel() {
  if (_onCanceled) _onCanceled();
}

}  // namespace UI

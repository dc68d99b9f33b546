/*
 * Passes requests to the registered provider and keeps the pending reward in a static until the
 * provider reports the advert closed.
 */
#include "game/core/services/rewarded_ad_service.h"

#include "game/core/services/rewarded_ad_provider.h"

namespace Core::Services {

bool RewardedAdService::IsRewardedReady() { return _provider && _provider->IsReady(); }

bool RewardedAdService::ShowRewarded(std::function<void()> rewardCallback) {
  if (!_provider) return false;
  if (!_provider->IsReady()) {
    _provider->Load();
    return false;
  }
  // Stored before Show, because the handler passed there captures nothing and reads the reward
  // from this static. A refused show clears it again.
  _rewardCallback = std::move(rewardCallback);
  if (!_provider->Show([](bool earned) { OnAdvertClosed(earned); })) {
    _rewardCallback = nullptr;
    return false;
  }
  return true;
}

void RewardedAdService::OnAdvertClosed(bool earned) {
  // Taken out first: the callback runs once even if it shows the next advert itself.
  auto callback = std::move(_rewardCallback);
  _rewardCallback = nullptr;
  if (earned && callback) callback();
}

void RewardedAdService::SetProvider(RewardedAdProvider* provider) { _provider = provider; }

void RewardedAdService::RemoveProvider(RewardedAdProvider* provider) {
  // The comparison keeps a provider that goes away late from unregistering the one that replaced
  // it.
  if (_provider == provider) _provider = nullptr;
}

void RewardedAdService::Reset() {
  _provider = nullptr;
  _rewardCallback = nullptr;
}

}  // namespace Core::Services

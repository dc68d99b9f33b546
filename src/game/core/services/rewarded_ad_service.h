#pragma once
// Rewarded adverts for the game: whether one can be shown now, and showing one for a reward.
// The reward callback runs at most once, on the main thread, and only when the advert reports the
// reward earned; never when it is closed early, fails to show or was not ready. A later show
// replaces a callback that has not yet run.
//
// The adverts come from the provider the advert bridge registers (AdsBridge); without one no
// advert is ever ready.

#include <functional>

#include "engine/core/static_reset.h"

namespace Core::Services {

class RewardedAdProvider;

class RewardedAdService {
 public:
  RewardedAdService() = delete;

  static bool IsRewardedReady();
  // Shows an advert. When none is ready it shows nothing, starts loading one and returns false.
  static bool ShowRewarded(std::function<void()> rewardCallback);

  // The provider lives elsewhere and unregisters itself before it goes.
  static void SetProvider(RewardedAdProvider* provider);
  // Unregisters the provider if it is the registered one.
  static void RemoveProvider(RewardedAdProvider* provider);
  static RewardedAdProvider* Provider() { return _provider; }

  // For tests: no provider and no pending reward.
  static void Reset();

 private:
  static void OnAdvertClosed(bool earned);

  static inline RewardedAdProvider* _provider = nullptr;
  static inline std::function<void()> _rewardCallback;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::Services

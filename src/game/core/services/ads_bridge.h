#pragma once
// Starts the adverts of the run, after the save store and before localization. The core settings
// decide: with rewarded adverts off ("needRewarded" false) or without an advert source no advert
// is ever ready. The desktop game has no advert network, so "useDemoAdsInBuild" puts the game's
// own demo advert on an object (named "adsBridgeObiect") that survives scene loads.

namespace Core::Services {

class DemoRewardedAdProvider;

class AdsBridge {
 public:
  AdsBridge() = delete;

  static void Init();
  // The demo advert of the run, when there is one.
  static DemoRewardedAdProvider* DemoProvider();
};

}  // namespace Core::Services

/*
 * Init goes through the settings and stops at the first that rules adverts out, otherwise adding
 * the demo provider to a persistent object, where its Awake registers it with RewardedAdService.
 */
#include "game/core/services/ads_bridge.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/device/core_settings.h"
#include "game/core/services/demo_rewarded_ad_provider.h"

namespace Core::Services {

namespace {
engine::Handle<DemoRewardedAdProvider> demoProvider;
}

void AdsBridge::Init() {
  // A repeated call changes nothing while the provider lives; once it is destroyed the handle is
  // empty and Init can make another.
  if (demoProvider) return;
  const auto& settings = Settings::CoreSettings::data();
  if (!settings.needRewarded) {
    engine::Log::Info("AdsBridge: rewarded adverts are off");
    return;
  }
  if (!settings.useDemoAdsInBuild) {
    engine::Log::Info("AdsBridge: this build has no advert network; no advert will be ready");
    return;
  }
  engine::World* world = engine::World::Current();
  if (!world) return;
  engine::GameObject& bridge = world->PersistentScene().CreateObject(settings.adsBridgeObiect);
  demoProvider = &bridge.AddComponent<DemoRewardedAdProvider>();
}

DemoRewardedAdProvider* AdsBridge::DemoProvider() { return demoProvider.Get(); }

}  // namespace Core::Services

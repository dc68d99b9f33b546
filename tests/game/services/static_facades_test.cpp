// The game's static facades join engine::StaticReset by themselves: after ResetAll each one is as
// at a fresh start, whatever ran before. One facade of each kind: state in the header, state in
// the source file, events, and Analytics, which a hand-kept list of resets once left out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/static_reset.h"
#include "fake_ad_provider.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/scene_loader.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/monsters_db.h"
#include "game/progress/wallet.h"

namespace {

using namespace Core;

struct FacadeCase {
  const char* name;
  std::function<void()> dirty;
  std::function<bool()> clean;
};

TEST(StaticFacadesTest, ResetAllStartsEveryFacadeClean) {
  FakeAdProvider ads;
  const FacadeCase cases[] = {
      {"Analytics", [] { Services::Analytics::Configure("events.jsonl", true); },
       [] { return !Services::Analytics::IsRecording(); }},
      {"RewardedAdService", [&] { Services::RewardedAdService::SetProvider(&ads); },
       [] { return Services::RewardedAdService::Provider() == nullptr; }},
      {"SaveManager", [] { Tools::Saves::SaveManager::SetInt("coins", 5); },
       [] { return !Tools::Saves::SaveManager::HasIntKey("coins"); }},
      {"BufferManager", [] { Tools::BufferManager::Add("first start", true); },
       [] { return !Tools::BufferManager::Get<bool>("first start"); }},
      {"CoreSettings",
       [] {
         Settings::CoreSettingsData data;
         data.firstScene = "Level_3";
         Settings::CoreSettings::SetData(data);
       },
       [] { return Settings::CoreSettings::data().firstScene != "Level_3"; }},
      {"SceneLoader",
       [] { SceneManagement::SceneLoader::OnLoadedStart.Subscribe([](std::string) {}); },
       [] { return SceneManagement::SceneLoader::OnLoadedStart.SubscriberCount() == 0; }},
      {"Wallet", [] { Wallet::OnMoneyChanged.Subscribe([](int) {}); },
       [] { return Wallet::OnMoneyChanged.SubscriberCount() == 0; }},
      {"MonstersDB", [] { MonstersDB::OnChangedInfo.Subscribe([] {}); },
       [] { return MonstersDB::OnChangedInfo.SubscriberCount() == 0; }},
  };
  for (const FacadeCase& c : cases) {
    c.dirty();
    ASSERT_FALSE(c.clean()) << c.name << ": the case does not leave the facade dirty";
  }
  engine::StaticReset::ResetAll();
  for (const FacadeCase& c : cases) EXPECT_TRUE(c.clean()) << c.name;
}

}  // namespace

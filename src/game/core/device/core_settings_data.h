#pragma once
// The record that configures the core services, authored as the resource "CoreSettings"
// (assets/CoreSettings.json). Members missing from the resource keep the defaults below.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/system_language.h"

namespace Core::Settings {

struct CoreSettingsData {
  static constexpr const char* RESOURCE_NAME = "CoreSettings";

  // ---- scene loading ----
  std::string firstScene = "Init";
  std::string mainLoadingScreen;                    // prefab name; empty: none
  std::vector<std::string> loadingScreenForRandom;  // prefab names
  float fadeDuration = 0.25f;                       // seconds
  float minimumLoadingScreenLifetime = 2.0f;        // seconds

  // ---- localization and sound ----
  std::string localizationTable;  // text resource name; empty: none
  // Languages with a column in the table and a folder of localized clips. Authored as language
  // names ("English") or as their numbers.
  std::vector<engine::SystemLanguage> availableLanguages;
  // Base volume of each audio group, indexed by the group's number; empty: none.
  std::vector<float> volume;

  // ---- adverts ----
  // Use the game's own demo advert provider (the desktop game has no advert network).
  bool useDemoAdsInBuild = false;
  // Name of the object the advert bridge lives on.
  std::string adsBridgeObiect = "[AdsBridge]";
  bool needInterstitial = false;
  // Rewarded adverts at all: when false no advert is ever ready.
  bool needRewarded = false;
  bool needBanner = false;
  float interstitialInterval = 30.0f;  // seconds
  // Kept as authored; the game shows no interstitial or banner adverts.
  nlohmann::ordered_json interstitialSettings = nlohmann::ordered_json::object();
  nlohmann::ordered_json bannerSettings = nlohmann::ordered_json::object();

  // ---- store ----
  // The game's page in the store, opened by the settings panel to rate the game; empty: none.
  std::string storePageUrl;

  // The base volume of an audio group: 1 when the record has none for it.
  float BaseVolume(int group) const;
  bool IsLanguageAvailable(engine::SystemLanguage language) const;

  // Reads the authored record. Nullopt, with `error` naming the first bad member, when a member
  // has the wrong type or names an unknown language. Unknown members are ignored.
  static std::optional<CoreSettingsData> FromJson(const nlohmann::ordered_json& json,
                                                  std::string* error = nullptr);
};

}  // namespace Core::Settings

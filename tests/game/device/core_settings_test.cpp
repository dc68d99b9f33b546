/*
 * Checks how a settings record becomes CoreSettingsData, both directly through FromJson and
 * through the CoreSettings facade, which reads the record from the current world's Resources. The
 * facade keeps what it loaded in static state, so the tests that use it call Reset before the
 * first read, to load from their own world, and again at the end, so that a later test does not
 * see their record. The parsing tests need no world, as they hand over JSON text themselves.
 */
#include "game/core/device/core_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/testing/test_world.h"

namespace {

using Core::Settings::CoreSettings;
using Core::Settings::CoreSettingsData;
using engine::SystemLanguage;
using Json = nlohmann::ordered_json;

TEST(CoreSettingsTest, TheAuthoredRecordLoadsWithEveryField) {
  engine::testing::TestWorld world;
  world.GetWorld().AddSubsystem<engine::Resources>(
      std::vector<std::filesystem::path>{VEXMOOR_ASSETS_DIR});
  CoreSettings::Reset();
  const CoreSettingsData& data = CoreSettings::data();
  EXPECT_TRUE(world.Log().Errors().empty());
  EXPECT_EQ(data.firstScene, "Splash");
  EXPECT_FALSE(data.mainLoadingScreen.empty());
  EXPECT_TRUE(data.IsLanguageAvailable(SystemLanguage::English));
  EXPECT_TRUE(data.IsLanguageAvailable(SystemLanguage::Russian));
  EXPECT_EQ(data.volume.size(), 3u);
  EXPECT_TRUE(data.needRewarded);
  // With position 0, rfind can match only at the very start, so this is a prefix check; an address
  // without the prefix gives npos.
  EXPECT_EQ(data.storePageUrl.rfind("https://", 0), 0u);
  // The table it names is there and readable.
  auto* resources = world.GetWorld().Get<engine::Resources>();
  EXPECT_TRUE(resources->LoadText(data.localizationTable).has_value());
  EXPECT_EQ(&CoreSettings::data(), &data);  // kept for the run
  CoreSettings::Reset();
}

TEST(CoreSettingsTest, MissingMembersKeepTheirDefaults) {
  // The list mixes the two accepted forms of a language, a number and a name: 10 comes out as
  // English, and the order written is kept.
  auto data = CoreSettingsData::FromJson(Json::parse(R"({"availableLanguages": [10, "Russian"]})"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->firstScene, "Init");
  EXPECT_FLOAT_EQ(data->fadeDuration, 0.25f);
  EXPECT_FLOAT_EQ(data->minimumLoadingScreenLifetime, 2.0f);
  EXPECT_FLOAT_EQ(data->interstitialInterval, 30.0f);
  EXPECT_TRUE(data->localizationTable.empty());
  EXPECT_EQ(data->availableLanguages,
            (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Russian}));
  EXPECT_TRUE(data->volume.empty());
  EXPECT_FLOAT_EQ(data->BaseVolume(2), 1.0f);  // no base volume: unchanged
  EXPECT_FALSE(data->needRewarded);
}

TEST(CoreSettingsTest, BadMembersAreNamed) {
  struct Case {
    const char* json;
    const char* error;
  };
  // One bad member refuses the whole record, even when its neighbours are good, as in the volume
  // list where 1 is fine and "loud" is not. A number does not pass for a boolean either.
  const std::vector<Case> cases = {
      {R"({"fadeDuration": "fast"})", "\"fadeDuration\" must be a number"},
      {R"({"availableLanguages": ["Elvish"]})",
       "\"availableLanguages\" names an unknown language \"Elvish\""},
      {R"({"availableLanguages": [43]})",
       "\"availableLanguages\" holds an unknown language number 43"},
      {R"({"volume": [1, "loud"]})", "\"volume\" must be a list of numbers"},
      {R"({"needRewarded": 1})", "\"needRewarded\" must be true or false"},
      {R"([1, 2])", "the record must be a JSON object"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(CoreSettingsData::FromJson(Json::parse(c.json), &error)) << c.json;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CoreSettingsTest, AnUnreadableRecordIsLoggedAndTheDefaultsAreUsed) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "vexmoor_bad_core_settings";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Resources reads it. The JSON itself is valid; only the type of the member is wrong.
  std::ofstream(folder / "CoreSettings.json") << R"({"firstScene": 7})";
  {
    // The inner block ends this world, with the Resources rooted in the folder, before the folder
    // is deleted.
    engine::testing::TestWorld world;
    world.GetWorld().AddSubsystem<engine::Resources>(std::vector<std::filesystem::path>{folder});
    CoreSettings::Reset();
    EXPECT_EQ(CoreSettings::data().firstScene, "Init");
    EXPECT_TRUE(world.Log().ContainsError("\"firstScene\" must be a string"));
    CoreSettings::Reset();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

/*
 * Checks how the current language is chosen, how keys are looked up and what failures report, then
 * how text components follow the language, and finally the game's own table. A stored language
 * comes first, then the device's, then a fallback among the available ones. The fixture's tests
 * use a small table in a temporary folder, while the last test builds its own world on the game's
 * assets.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/localization/localization_error.h"
#include "game/core/localization/text_localizator.h"
#include "game/core/localization/ui_text_localizator.h"
#include "localization_fixture.h"

namespace {

using Core::Localization::KeyNotFoundError;
using Core::Localization::LanguageNotFoundError;

using LocalizationManagerTest = LocalizationFixture;

// Ukrainian and Belarusian devices get Russian where it is available, other unmatched ones
// English. With English alone, Ukrainian gets English too.
TEST_F(LocalizationManagerTest, DeviceLanguagesFallBackToAnAvailableOne) {
  struct Case {
    std::vector<Language> available;
    Language device;
    Language expected;
  };
  const std::vector<Case> cases = {
      {{Language::English, Language::Russian}, Language::Russian, Language::Russian},
      {{Language::English, Language::Russian}, Language::Ukrainian, Language::Russian},
      {{Language::English, Language::Russian}, Language::Belarusian, Language::Russian},
      {{Language::English, Language::Russian}, Language::German, Language::English},
      {{Language::English, Language::Russian}, Language::Unknown, Language::English},
      {{Language::English}, Language::Ukrainian, Language::English},
      {{Language::English, Language::German}, Language::German, Language::German},
  };
  // Nothing is reset between cases, so this relies on the language being worked out from the
  // settings and the device at the time of the call.
  for (const auto& c : cases) {
    UseLanguages(c.available);
    SetDeviceLanguage(c.device);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.expected) << engine::LanguageName(c.device);
  }
}

TEST_F(LocalizationManagerTest, StoredLanguageWinsOverTheDevice) {
  SetDeviceLanguage(Language::English);
  // The language is stored as its enum number. A number that stands for no language, like 999
  // below, is passed over and the device decides again.
  SaveManager::SetInt("CurrentLanguage", static_cast<int>(Language::Russian));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), Language::Russian);
  SaveManager::SetInt("CurrentLanguage", 999);  // no language at all
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), Language::English);
}

TEST_F(LocalizationManagerTest, LooksKeysUpInTheCurrentLanguageAndTheFirstRowWins) {
  ASSERT_TRUE(LocalizationManager::Init());
  EXPECT_EQ(LocalizationManager::GetLocalizedString("PLAY"), "Play");
  EXPECT_EQ(LocalizationManager::GetLocalizedString("QUOTE"), "Say \"go\", then");
  // One Init serves both languages: the lookup moves to the Russian column without reading the
  // table again. "Second play" and its Russian text stay out of reach behind the first PLAY row.
  SetDeviceLanguage(Language::Ukrainian);
  EXPECT_EQ(LocalizationManager::GetLocalizedString("PLAY"), "Играть");
  EXPECT_EQ(LocalizationManager::GetLocalizedString("QUOTE"), "Скажи \"вперёд\"");
}

TEST_F(LocalizationManagerTest, LookupFailuresCarryTheirMessages) {
  ASSERT_TRUE(LocalizationManager::Init());
  try {
    LocalizationManager::GetLocalizedString("play");  // keys are case-sensitive
    ADD_FAILURE() << "no error";
  } catch (const KeyNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "Key \"play\" not found");
  }
  // German is now available and becomes the current language, but the loaded table has English and
  // Russian columns. The key PLAY exists, so the error is about the language.
  UseLanguages({Language::English, Language::German});  // German has no column
  SetDeviceLanguage(Language::German);
  try {
    LocalizationManager::GetLocalizedString("PLAY");
    ADD_FAILURE() << "no error";
  } catch (const LanguageNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "Language \"German\" not found");
  }
}

// An empty path means that there is no table, which Init accepts; the absence shows at the lookup.
TEST_F(LocalizationManagerTest, WithoutATableEveryLookupIsAMissingKey) {
  UseLanguages({Language::English}, "");
  EXPECT_TRUE(LocalizationManager::Init());
  EXPECT_THROW(LocalizationManager::GetLocalizedString("PLAY"), KeyNotFoundError);
}

TEST_F(LocalizationManagerTest, ABadTableFailsInitAndLeavesTheServiceEmpty) {
  struct Case {
    std::string table;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"Key,English,Klingon\nA,a,b\n", "\"Klingon\" is not a language name"},
      {"Key,english\nA,a\n", "\"english\" is not a language name"},
      {"", "the table is empty"},
      {"Key,English\nA,a\nB,b,c\n",
       "Row on line 3 contains different amount of collumns than header (3 vs 2"},
  };
  for (const auto& c : cases) {
    // Forgets the previous case so that Init reads the new file. The log is cleared as well, or an
    // old message could satisfy the check below.
    LocalizationManager::Reset();
    WriteTable(c.table);
    world.Log().Clear();
    EXPECT_FALSE(LocalizationManager::Init()) << c.table;
    EXPECT_TRUE(world.Log().ContainsError(c.logged)) << c.table;
    // Three of the tables hold a row for A, the last one ahead of its bad line, so this shows that
    // no part of a refused table is kept.
    EXPECT_THROW(LocalizationManager::GetLocalizedString("A"), KeyNotFoundError);
  }
}

// Keeps the texts it is given in order, so a test can count the refreshes as well as read the
// latest.
class RecordingLocalizator : public Core::Localization::TextLocalizator {
 public:
  using TextLocalizator::TextLocalizator;
  void SetLocalizedText(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST_F(LocalizationManagerTest, TextsFillThemselvesWhenEnabledAndOnChangesWhileEnabled) {
  ASSERT_TRUE(LocalizationManager::Init());
  // The object is created active, so the component is enabled and filled at once: the first entry
  // is "Play".
  auto& text = world.CreateWith<RecordingLocalizator>("Label", "PLAY");
  EXPECT_EQ(text.shown, std::vector<std::string>{"Play"});

  SetDeviceLanguage(Language::Russian);
  // The current language is shown whatever the event carries.
  LocalizationManager::OnLocalizationChanged.Raise(Language::German);
  EXPECT_EQ(text.shown.back(), "Играть");

  text.SetEnabled(false);
  LocalizationManager::OnLocalizationChanged.Raise(Language::Russian);
  // Two entries, "Play" and "Играть": the change of device language added none by itself, and
  // neither did the event raised while the component was disabled.
  EXPECT_EQ(text.shown.size(), 2u);

  // The lookup error is caught and logged inside the component, and SetLocalizedText is not
  // called.
  auto& missing = world.CreateWith<RecordingLocalizator>("Missing", "NOPE");
  EXPECT_TRUE(missing.shown.empty());
  EXPECT_TRUE(world.Log().ContainsError("Key \"NOPE\" not found"));
}

TEST_F(LocalizationManagerTest, InterfaceTextsTakeTheLabelOnTheirObject) {
  ASSERT_TRUE(LocalizationManager::Init());
  SetDeviceLanguage(Language::Russian);
  auto& label = world.Create("PlayLabel");
  // Kept inactive while it is put together, so that the localizer is first enabled when the label
  // and its placeholder are in place.
  label.SetActive(false);
  auto& text = label.AddComponent<engine::Text>();
  text.SetText("placeholder");
  label.AddComponent<Core::Localization::UITextLocalizator>("PLAY");
  label.SetActive(true);
  EXPECT_EQ(text.GetText(), "Играть");

  label.GetComponent<Core::Localization::UITextLocalizator>()->SetKey("NOPE");
  // Switching the object off and on enables the localizer again, which makes it look up the new
  // key.
  label.SetActive(false);
  label.SetActive(true);
  EXPECT_EQ(text.GetText(), "Играть");  // a missing key leaves the label as it was
}

}  // namespace

namespace {

TEST(AuthoredLocalizationTest, EveryKeyHasAnEnglishAndARussianText) {
  // Settings set by earlier tests in the same process would otherwise stand in for the game's own.
  engine::StaticReset::ResetAll();
  engine::testing::TestWorld world;
  engine::InstallEngineServices(world.GetWorld(),
                                engine::EngineServicesConfig::Headless({VEXMOOR_ASSETS_DIR}));
  const auto& settings = Core::Settings::CoreSettings::data();
  auto text = world.GetWorld().Get<engine::Resources>()->LoadText(settings.localizationTable);
  ASSERT_TRUE(text);
  Core::Localization::Utils::CSVDataTable table;
  table.ReadFromTextAsset(*text);
  EXPECT_EQ(table.Header(), (std::vector<std::string>{"Key", "English", "Russian"}));
  std::set<std::string> keys;
  for (std::size_t i = 0; i < table.RowCount(); ++i) {
    const auto& row = table.GetRow(i);
    // insert reports false for a key already seen. A lookup would quietly take the first of two
    // rows, so a duplicate has to be caught here.
    EXPECT_TRUE(keys.insert(row[0]).second) << "twice: " << row[0];
    EXPECT_FALSE(row[1].empty()) << row[0];
    EXPECT_FALSE(row[2].empty()) << row[0];
  }
  EXPECT_TRUE(Core::Localization::LocalizationManager::Init());
  engine::StaticReset::ResetAll();
}

}  // namespace

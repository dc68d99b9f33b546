#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/localization/localization_error.h"
#include "game/core/localization/text_localizator.h"
#include "localization_fixture.h"

namespace {

using Core::Localization::KeyNotFoundError;
using Core::Localization::LanguageNotFoundError;

using LocalizationManagerTest = LocalizationFixture;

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
  for (const auto& c : cases) {
    UseLanguages(c.available);
    SetDeviceLanguage(c.device);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.expected) << engine::LanguageName(c.device);
  }
}

TEST_F(LocalizationManagerTest, StoredLanguageWinsOverTheDevice) {
  SetDeviceLanguage(Language::English);
  SaveManager::SetInt("CurrentLanguage", static_cast<int>(Language::Russian));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), Language::Russian);
  SaveManager::SetInt("CurrentLanguage", 999);  // no language at all
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), Language::English);
}

TEST_F(LocalizationManagerTest, LooksKeysUpInTheCurrentLanguageAndTheFirstRowWins) {
  ASSERT_TRUE(LocalizationManager::Init());
  EXPECT_EQ(LocalizationManager::GetLocalizedString("PLAY"), "Play");
  EXPECT_EQ(LocalizationManager::GetLocalizedString("QUOTE"), "Say \"go\", then");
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
  UseLanguages({Language::English, Language::German});  // German has no column
  SetDeviceLanguage(Language::German);
  try {
    LocalizationManager::GetLocalizedString("PLAY");
    ADD_FAILURE() << "no error";
  } catch (const LanguageNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "Language \"German\" not found");
  }
}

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
    LocalizationManager::Reset();
    WriteTable(c.table);
    world.Log().Clear();
    EXPECT_FALSE(LocalizationManager::Init()) << c.table;
    EXPECT_TRUE(world.Log().ContainsError(c.logged)) << c.table;
    EXPECT_THROW(LocalizationManager::GetLocalizedString("A"), KeyNotFoundError);
  }
}

class RecordingLocalizator : public Core::Localization::TextLocalizator {
 public:
  using TextLocalizator::TextLocalizator;
  void SetLocalizedText(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST_F(LocalizationManagerTest, TextsFillThemselvesWhenEnabledAndOnChangesWhileEnabled) {
  ASSERT_TRUE(LocalizationManager::Init());
  auto& text = world.CreateWith<RecordingLocalizator>("Label", "PLAY");
  EXPECT_EQ(text.shown, std::vector<std::string>{"Play"});

  SetDeviceLanguage(Language::Russian);
  // The current language is shown whatever the event carries.
  LocalizationManager::OnLocalizationChanged.Raise(Language::German);
  EXPECT_EQ(text.shown.back(), "Играть");

  text.SetEnabled(false);
  LocalizationManager::OnLocalizationChanged.Raise(Language::Russian);
  EXPECT_EQ(text.shown.size(), 2u);

  auto& missing = world.CreateWith<RecordingLocalizator>("Missing", "NOPE");
  EXPECT_TRUE(missing.shown.empty());
  EXPECT_TRUE(world.Log().ContainsError("Key \"NOPE\" not found"));
}

}  // namespace

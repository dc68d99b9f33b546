/*
 * Checks how locale tags and environment variables become a SystemLanguage, and which addresses a
 * device agrees to open. The language tests go from single tags, through names and numeric codes,
 * to the choice made from the process environment. The address test first asks the plain
 * predicate, then the headless device, which logs a refusal and records what it opened. The
 * environment is shared by the whole process, so the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/device/headless_device.h"
#include "engine/device/system_language.h"

namespace {

using engine::SystemLanguage;

TEST(SystemLanguage, LocaleTagsMapToTheGamesLanguages) {
  // Case, the separator and an encoding suffix make no difference. For Chinese the region or
  // script decides: CN and Hans give simplified, TW and Hant traditional, and a bare zh the
  // general value. Serbian and Croatian share one value, and tags without a known language give
  // Unknown.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"de_DE", SystemLanguage::German},
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"be", SystemLanguage::Belarusian},
      {"pt-BR", SystemLanguage::Portuguese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"hr_HR", SystemLanguage::SerboCroatian},
      {"nb_NO", SystemLanguage::Norwegian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"EN", SystemLanguage::English},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"tlh", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (auto [tag, language] : cases) EXPECT_EQ(engine::LanguageFromLocale(tag), language) << tag;
}

TEST(SystemLanguage, NamesAndNumbersMatchTheStoredCodes) {
  // These numbers are the stored form, so reordering the enum would change the meaning of saved
  // values.
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
  EXPECT_EQ(engine::LanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  // Every number from 0 to the count less one must have a name of its own, or the way back from
  // the name would give another language.
  for (int i = 0; i < engine::kSystemLanguageCount; ++i) {
    auto language = static_cast<SystemLanguage>(i);
    EXPECT_EQ(engine::ParseLanguageName(engine::LanguageName(language)), language) << i;
  }
  EXPECT_EQ(engine::ParseLanguageName("english"), std::nullopt);
}

TEST(SystemLanguage, EnvironmentTakesTheFirstKnownLanguage) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // An empty optional means the variable was not set, which differs from being set to an empty
  // string.
  std::optional<std::string> saved[4];
  for (int i = 0; i < 4; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  auto set = [&](const char* language, const char* all, const char* lang) {
    // All four are cleared first, so a value from the machine or from the previous call cannot
    // decide the result.
    for (const char* name : names) unsetenv(name);
    if (language) setenv("LANGUAGE", language, 1);
    if (all) setenv("LC_ALL", all, 1);
    if (lang) setenv("LANG", lang, 1);
  };
  set("tlh:fr_FR:de", nullptr, "ru_RU.UTF-8");
  // LANGUAGE holds a list split by colons: the unknown tlh is passed over, fr_FR is taken before
  // de, and LANG is not reached.
  EXPECT_EQ(engine::LanguageFromEnvironment(), SystemLanguage::French);
  set(nullptr, "it_IT", "ru_RU.UTF-8");
  EXPECT_EQ(engine::LanguageFromEnvironment(), SystemLanguage::Italian);
  set(nullptr, nullptr, nullptr);
  EXPECT_EQ(engine::LanguageFromEnvironment(), SystemLanguage::Unknown);
  for (int i = 0; i < 4; ++i)
    saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(Device, OnlyWebAddressesAreOpened) {
  // Only http and https pass, in either case, and a host must follow the slashes. A space or line
  // break anywhere in these addresses refuses them.
  const std::pair<const char*, bool> cases[] = {
      {"https://play.example.com/store/apps/details?id=com.example.vexmoor", true},
      {"HTTP://example.com", true},
      {"https://user@example.com:8080/x#y", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--flag", false},
      {"example.com", false},
      {"", false},
  };
  for (auto [url, openable] : cases) EXPECT_EQ(engine::IsOpenableUrl(url), openable) << url;

  // The capture has to exist before the refused call, or the error would not be caught.
  engine::LogCapture log;
  engine::HeadlessDevice device;
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log.ContainsError("refused"));
  // A refused address leaves no record, so the list below holds the accepted one alone.
  EXPECT_TRUE(device.OpenedUrls().empty());
  device.OpenUrl("https://example.com/vexmoor");
  EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"https://example.com/vexmoor"});
}

}  // namespace

#pragma once
// The device languages the game knows, with the numbers it stores them under. The names are
// also the localization table's column headers and the localized sound folders' names.

#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

inline constexpr int kSystemLanguageCount = 43;

// "English" for English; "Unknown" for anything out of range.
std::string_view LanguageName(SystemLanguage language);
// Exact, case-sensitive names as LanguageName spells them.
std::optional<SystemLanguage> ParseLanguageName(std::string_view name);
// The language of a locale tag as systems spell them: "de_DE.UTF-8", "pt-BR", "zh_TW",
// "zh-Hant", "sr@latin", "C". Unknown when the tag names no language of the list.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The language of the process's locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first
// one set that names a known language).
SystemLanguage LanguageFromEnvironment();

}  // namespace engine

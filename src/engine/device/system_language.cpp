/*
 * Turns locale tags, and the process's locale variables, into SystemLanguage values, and converts
 * those values to and from their names. LanguageFromEnvironment picks the tags and hands them to
 * LanguageFromLocale, which cuts a tag into a lowercase language and qualifier and looks the
 * language up in kCodes. Tags for zh go to Chinese instead, because script or region decides the
 * result there. The name functions share kNames, indexed by the enum's number. Nothing is cached,
 * so the variables are read again on each call.
 */
#include "engine/device/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// A name's position is its enum number, so the order must follow SystemLanguage exactly: English
// is 10 and sits at index 10. A string missing from the list would still compile, shifting the
// names after it and leaving an empty one at the end; one too many does not compile.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {"Afrikaans",
                                                                       "Arabic",
                                                                       "Basque",
                                                                       "Belarusian",
                                                                       "Bulgarian",
                                                                       "Catalan",
                                                                       "Chinese",
                                                                       "Czech",
                                                                       "Danish",
                                                                       "Dutch",
                                                                       "English",
                                                                       "Estonian",
                                                                       "Faroese",
                                                                       "Finnish",
                                                                       "French",
                                                                       "German",
                                                                       "Greek",
                                                                       "Hebrew",
                                                                       "Hungarian",
                                                                       "Icelandic",
                                                                       "Indonesian",
                                                                       "Italian",
                                                                       "Japanese",
                                                                       "Korean",
                                                                       "Latvian",
                                                                       "Lithuanian",
                                                                       "Norwegian",
                                                                       "Polish",
                                                                       "Portuguese",
                                                                       "Romanian",
                                                                       "Russian",
                                                                       "SerboCroatian",
                                                                       "Slovak",
                                                                       "Slovenian",
                                                                       "Spanish",
                                                                       "Swedish",
                                                                       "Thai",
                                                                       "Turkish",
                                                                       "Ukrainian",
                                                                       "Vietnamese",
                                                                       "ChineseSimplified",
                                                                       "ChineseTraditional",
                                                                       "Unknown"};

// One row of the lookup. Several codes may lead to the same language, as nb, nn and no do for
// Norwegian; a code listed twice would only use its first row.
struct Code {
  // Must be lowercase, since it is compared whole with a part that has been through Lower.
  std::string_view iso;
  SystemLanguage language;
};

// ISO 639 codes, with the older ones some systems still report (iw, in, no, sh).
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Works byte by byte, which is enough for the ASCII letters of locale tags.
std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, and bytes above 127 are negative
  // where char is signed, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Expects a single lowercase part, not a whole tail: "hant-tw" would match nothing here and come
// out as simplified.
SystemLanguage Chinese(const std::string& qualifier) {
  // A bare "zh" says neither script nor region, so it stays the general Chinese rather than being
  // counted as simplified.
  if (qualifier.empty()) return SystemLanguage::Chinese;
  if (qualifier == "hant" || qualifier == "tw" || qualifier == "hk" || qualifier == "mo")
    return SystemLanguage::ChineseTraditional;
  return SystemLanguage::ChineseSimplified;  // hans, cn, sg and the rest of the mainland forms
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
  // Signed, so that a negative number cast to the enum is caught by the range check before it is
  // used as an index.
  auto index = static_cast<int>(language);
  if (index < 0 || index >= kSystemLanguageCount) return "Unknown";
  return kNames[static_cast<std::size_t>(index)];
}

// The index found is the enum number. "Unknown" is itself in the table and parses to
// SystemLanguage::Unknown, so a caller can tell it from a name that is not listed, such as
// "english", which gives nullopt.
std::optional<SystemLanguage> ParseLanguageName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

// For "pt-BR" the parts are "pt" and "br", and the row for "pt" gives Portuguese; the qualifier
// matters for Chinese alone. "C" becomes "c", matches no row and gives Unknown, as an empty tag
// does.
SystemLanguage LanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier: "sr_RS.UTF-8@latin" -> "sr_RS".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Both separators count, since POSIX locales use an underscore and language tags a hyphen.
  const auto split = locale.find_first_of("_-");
  const std::string language = Lower(locale.substr(0, split));
  // Without a separator, split is npos and split + 1 wraps to 0, which would make the whole tag
  // its own qualifier; the test keeps it empty instead.
  const std::string qualifier =
      split == std::string_view::npos ? std::string() : Lower(locale.substr(split + 1));
  // Has to come before the table search, because kCodes has no row for zh.
  if (language == "zh") {
    // "zh-Hant-TW": the script comes first when there is one.
    return Chinese(qualifier.substr(0, qualifier.find_first_of("_-")));
  }
  for (const Code& code : kCodes)
    if (code.iso == language) return code.language;
  return SystemLanguage::Unknown;
}

// Only LANGUAGE may hold several tags. If none of them is known, the search goes on with the
// single-tag variables.
SystemLanguage LanguageFromEnvironment() {
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    // With "xx:de:en", "xx" is Unknown, the prefix up to the first colon is removed, and "de" then
    // returns German without looking at "en". Empty items between colons come out as Unknown and
    // are passed over.
    std::string_view rest(list);
    while (!rest.empty()) {
      auto stop = rest.find(':');
      SystemLanguage found = LanguageFromLocale(rest.substr(0, stop));
      if (found != SystemLanguage::Unknown) return found;
      // The last item has no colon. Going on would remove npos + 1, which is 0 characters, and the
      // loop would never end.
      if (stop == std::string_view::npos) break;
      rest.remove_prefix(stop + 1);
    }
  }
  // The order is the POSIX precedence for messages. A variable set to an empty string is treated
  // like an unset one.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
  return SystemLanguage::Unknown;
}

}  // namespace engine

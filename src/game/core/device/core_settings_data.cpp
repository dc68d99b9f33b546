/*
 * Turns the authored JSON record into a CoreSettingsData and answers two lookups on it. FromJson
 * starts from the struct's defaults and passes each field to a Reader, which overwrites it only
 * when the member is present and well formed. The Reader remembers its first failure and ignores
 * the calls after it, so FromJson can list the members without checking each one and ask Failed
 * once at the end.
 */
#include "game/core/device/core_settings_data.h"

#include <algorithm>

namespace Core::Settings {

namespace {

using Json = nlohmann::ordered_json;

// Holds a reference to the JSON and a bare pointer to the error text, so both must outlive it; the
// error pointer may be null.
class Reader {
 public:
  Reader(const Json& json, std::string* error) : json_(json), error_(error) {}

  bool Failed() const { return failed_; }

  void String(const char* name, std::string& out) {
    const Json* value = Member(name);
    if (!value) return;
    // Null counts as empty text and clears the default: a null firstScene becomes "", while a
    // missing one stays "Init".
    if (value->is_null()) {
      out.clear();
    } else if (value->is_string()) {
      out = value->get<std::string>();
    } else {
      Fail(name, "must be a string");
    }
  }

  void Float(const char* name, float& out) {
    const Json* value = Member(name);
    if (!value) return;
    // Whole numbers pass as well, so 2 is read as 2.0; null is refused.
    if (!value->is_number()) return Fail(name, "must be a number");
    out = value->get<float>();
  }

  void Bool(const char* name, bool& out) {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_boolean()) return Fail(name, "must be true or false");
    out = value->get<bool>();
  }

  void Strings(const char* name, std::vector<std::string>& out) {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_array()) return Fail(name, "must be a list of strings");
    // Filled on the side and moved over at the end, so a bad item leaves the caller's list as it
    // was.
    std::vector<std::string> items;
    for (const Json& item : *value) {
      if (!item.is_string()) return Fail(name, "must be a list of strings");
      items.push_back(item.get<std::string>());
    }
    out = std::move(items);
  }

  void Floats(const char* name, std::vector<float>& out) {
    const Json* value = Member(name);
    if (!value) return;
    // Null means an empty list here, unlike in Strings and Languages, where it is an error.
    if (value->is_null()) {
      out.clear();
      return;
    }
    if (!value->is_array()) return Fail(name, "must be a list of numbers");
    std::vector<float> items;
    for (const Json& item : *value) {
      if (!item.is_number()) return Fail(name, "must be a list of numbers");
      items.push_back(item.get<float>());
    }
    out = std::move(items);
  }

  void Languages(const char* name, std::vector<engine::SystemLanguage>& out) {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_array()) return Fail(name, "must be a list of languages");
    std::vector<engine::SystemLanguage> items;
    for (const Json& item : *value) {
      // Names and numbers are told apart item by item, so one list may mix them.
      if (item.is_string()) {
        auto language = engine::ParseLanguageName(item.get<std::string>());
        if (!language)
          return Fail(name, "names an unknown language \"" + item.get<std::string>() + "\"");
        items.push_back(*language);
      } else if (item.is_number_integer()) {
        // Checked as a wide integer before the cast, so an out-of-range number is reported instead
        // of becoming an enum value that does not exist. Valid numbers run from 0 to
        // kSystemLanguageCount - 1.
        const auto number = item.get<long long>();
        if (number < 0 || number >= engine::kSystemLanguageCount)
          return Fail(name, "holds an unknown language number " + std::to_string(number));
        items.push_back(static_cast<engine::SystemLanguage>(number));
      } else {
        // A number written as 2.0 also ends here, because the JSON library keeps it as floating
        // point.
        return Fail(name, "must be a list of language names or numbers");
      }
    }
    out = std::move(items);
  }

  void Object(const char* name, Json& out) {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_object()) return Fail(name, "must be an object");
    out = *value;
  }

 private:
  // Null stands for both a missing member and an earlier failure. Callers return at once in either
  // case, which keeps the field's value and the first error message.
  const Json* Member(const char* name) {
    if (failed_) return nullptr;
    auto it = json_.find(name);
    return it == json_.end() ? nullptr : &*it;
  }

  void Fail(const char* name, const std::string& what) {
    failed_ = true;
    // Gives, for instance, "volume" must be a list of numbers.
    if (error_) *error_ = std::string("\"") + name + "\" " + what;
  }

  const Json& json_;
  std::string* error_;
  bool failed_ = false;
};

}  // namespace

float CoreSettingsData::BaseVolume(int group) const {
  // With two entries in volume, groups 0 and 1 are looked up, while 2 or -1 gives 1.
  if (group < 0 || static_cast<std::size_t>(group) >= volume.size()) return 1.0f;
  return volume[static_cast<std::size_t>(group)];
}

bool CoreSettingsData::IsLanguageAvailable(engine::SystemLanguage language) const {
  // An empty list makes every language unavailable.
  return std::find(availableLanguages.begin(), availableLanguages.end(), language) !=
         availableLanguages.end();
}

std::optional<CoreSettingsData> CoreSettingsData::FromJson(const nlohmann::ordered_json& json,
                                                           std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "the record must be a JSON object";
    return std::nullopt;
  }
  CoreSettingsData data;
  Reader read(json, error);
  // The order of these calls decides only which member is named when several are bad.
  read.String("firstScene", data.firstScene);
  read.String("mainLoadingScreen", data.mainLoadingScreen);
  read.Strings("loadingScreenForRandom", data.loadingScreenForRandom);
  read.Float("fadeDuration", data.fadeDuration);
  read.Float("minimumLoadingScreenLifetime", data.minimumLoadingScreenLifetime);
  read.String("localizationTable", data.localizationTable);
  read.Languages("availableLanguages", data.availableLanguages);
  read.Floats("volume", data.volume);
  read.Bool("useDemoAdsInBuild", data.useDemoAdsInBuild);
  read.String("adsBridgeObiect", data.adsBridgeObiect);
  read.Bool("needInterstitial", data.needInterstitial);
  read.Bool("needRewarded", data.needRewarded);
  read.Bool("needBanner", data.needBanner);
  read.Float("interstitialInterval", data.interstitialInterval);
  read.Object("interstitialSettings", data.interstitialSettings);
  read.Object("bannerSettings", data.bannerSettings);
  read.String("storePageUrl", data.storePageUrl);
  // The record may be partly filled at this point, so it is dropped rather than returned.
  if (read.Failed()) return std::nullopt;
  return data;
}

}  // namespace Core::Settings

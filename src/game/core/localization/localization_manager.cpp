/*
 * Turns a parsed CSV table into parallel lists, one of keys and one of texts per language, so that
 * a key's position also picks its text. Init() reads the table and hands it to Fill(), which
 * builds both lists; GetLocalizedString() finds the key's position and then indexes the column
 * that CurrentLanguage() names. All of this state is static, so lookups throw until Init() has
 * succeeded with a table. The language is worked out anew at each lookup, so a changed setting
 * takes effect without another Init().
 */
#include "game/core/localization/localization_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_error.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace Core::Localization {

using engine::SystemLanguage;

namespace {

// Without a world or a device the answer is Unknown, which ConvertToAvailableLanguage() turns into
// English unless the settings list it.
SystemLanguage DeviceLanguage() {
  engine::World* world = engine::World::Current();
  engine::Device* device = world ? world->Get<engine::Device>() : nullptr;
  return device ? device->Language() : SystemLanguage::Unknown;
}

}  // namespace

bool LocalizationManager::Init() {
  const auto& settings = Settings::CoreSettings::data();
  if (settings.localizationTable.empty()) return true;

  try {
    // A table kept from an earlier call is not read again, yet Fill() still rebuilds the lists
    // from it.
    if (!_table) {
      engine::World* world = engine::World::Current();
      engine::Resources* resources = world ? world->Get<engine::Resources>() : nullptr;
      if (!resources) throw LocalizationError("no resources to read the table from");
      auto text = resources->LoadText(settings.localizationTable);
      if (!text)
        throw LocalizationError("the table \"" + settings.localizationTable +
                                "\" could not be read");
      Utils::CSVDataTable table;
      table.ReadFromTextAsset(*text);
      _table = std::move(table);
    }
    Fill(*_table);
  } catch (const LocalizationError& e) {
    // The table goes too, so the next Init() reads it afresh instead of refilling from the one
    // that failed.
    _table.reset();
    _keys.clear();
    _dictionary.clear();
    engine::Log::Error(engine::Log::Cat("LocalizationManager: ", e.what()));
    return false;
  }
  return true;
}

// Builds everything in locals and moves it into the members last, so a throw on the way leaves the
// earlier lists untouched.
void LocalizationManager::Fill(const Utils::CSVDataTable& table) {
  const auto& header = table.Header();
  if (header.empty()) throw LocalizationError("the table is empty");

  std::vector<SystemLanguage> columns;
  std::map<SystemLanguage, std::vector<std::string>> dictionary;
  // Column 0 holds the keys, so languages start at 1: with the header "key,English,Russian", cell
  // 2 of a row belongs to columns[1], Russian.
  for (std::size_t c = 1; c < header.size(); ++c) {
    auto language = engine::ParseLanguageName(header[c]);
    if (!language)
      throw LocalizationError("the header cell \"" + header[c] + "\" is not a language name");
    // Two columns of one language would append two texts per row to the same list and break its
    // match with the keys.
    if (!dictionary.emplace(*language, std::vector<std::string>{}).second)
      throw LocalizationError("the language \"" + header[c] + "\" has two columns");
    columns.push_back(*language);
  }

  std::vector<std::string> keys;
  keys.reserve(table.RowCount());
  for (std::size_t r = 0; r < table.RowCount(); ++r) {
    const auto& row = table.GetRow(r);
    keys.push_back(row[0]);
    // Relies on rows as wide as the header: each language must gain one text per key for the
    // shared index to hold.
    for (std::size_t c = 1; c < row.size(); ++c) dictionary[columns[c - 1]].push_back(row[c]);
  }
  _keys = std::move(keys);
  _dictionary = std::move(dictionary);
}

SystemLanguage LocalizationManager::CurrentLanguage() {
  // The save holds the enum's number, so renumbering SystemLanguage would change what existing
  // saves mean.
  const int stored = Tools::Saves::SaveManager::GetInt(SaveKeys::CURRENT_LANGUAGE,
                                                       static_cast<int>(DeviceLanguage()));
  return ConvertToAvailableLanguage(static_cast<SystemLanguage>(stored));
}

SystemLanguage LocalizationManager::ConvertToAvailableLanguage(SystemLanguage language) {
  const auto& settings = Settings::CoreSettings::data();
  // Checked first, so a listed Ukrainian or Belarusian is kept even when Russian is listed too.
  if (settings.IsLanguageAvailable(language)) return language;
  if ((language == SystemLanguage::Ukrainian || language == SystemLanguage::Belarusian) &&
      settings.IsLanguageAvailable(SystemLanguage::Russian))
    return SystemLanguage::Russian;
  return SystemLanguage::English;
}

std::string LocalizationManager::GetLocalizedString(std::string_view key) {
  auto it = std::find(_keys.begin(), _keys.end(), key);
  if (it == _keys.end()) throw KeyNotFoundError(engine::Log::Cat("Key \"", key, "\" not found"));
  const SystemLanguage language = CurrentLanguage();
  auto column = _dictionary.find(language);
  if (column == _dictionary.end())
    throw LanguageNotFoundError(
        engine::Log::Cat("Language \"", engine::LanguageName(language), "\" not found"));
  // Both lists were filled row by row, so the key's position is also its text's: the third key
  // takes element 2.
  return column->second[static_cast<std::size_t>(it - _keys.begin())];
}

void LocalizationManager::Reset() {
  _table.reset();
  _keys.clear();
  _dictionary.clear();
}

}  // namespace Core::Localization

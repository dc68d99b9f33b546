#pragma once
// Texts in the player's language. Init() loads the table the core settings name (a key column,
// then one column per language, headed by the language's name) once per run; lookups then answer
// with the current language's cell of the key's first row.
//
// The current language is the stored "CurrentLanguage" (the device's language when absent), made
// available: a language the core settings list is kept, Ukrainian and Belarusian fall back to
// Russian when it is listed, anything else to English.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/static_reset.h"
#include "engine/device/system_language.h"
#include "game/core/localization/csv_data_table.h"

namespace Core::Localization {

class LocalizationManager {
 public:
  LocalizationManager() = delete;

  // Loads the table named by the core settings (nothing when they name none). A table that
  // cannot be read, an empty table or a header cell that is no language name leave the service
  // empty and are logged as errors; then it returns false.
  static bool Init();

  static engine::SystemLanguage CurrentLanguage();
  static engine::SystemLanguage ConvertToAvailableLanguage(engine::SystemLanguage language);

  // The current language's text of the key. Throws KeyNotFoundError (Key "<key>" not found) for a
  // key the table lacks, or without a table, and LanguageNotFoundError (Language "<name>" not
  // found) when the table has no column for the current language.
  static std::string GetLocalizedString(std::string_view key);

  // Raised with a language when the texts should change; texts show CurrentLanguage() whatever
  // the argument.
  static inline engine::Event<engine::SystemLanguage> OnLocalizationChanged;

  // For tests: forgets the table, as at a fresh start.
  static void Reset();

 private:
  static void Fill(const Utils::CSVDataTable& table);

  static inline std::optional<Utils::CSVDataTable> _table;
  static inline std::vector<std::string> _keys;
  static inline std::map<engine::SystemLanguage, std::vector<std::string>> _dictionary;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Core::Localization

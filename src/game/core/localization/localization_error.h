#pragma once
// The failures of the localization table and its lookups. Each carries the message the log shows.

#include <stdexcept>
#include <string>

namespace Core::Localization {

class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key that is not in the table (or no table at all): Key "<key>" not found.
class KeyNotFoundError : public LocalizationError {
 public:
  using LocalizationError::LocalizationError;
};

// The current language has no column in the table: Language "<name>" not found.
class LanguageNotFoundError : public LocalizationError {
 public:
  using LocalizationError::LocalizationError;
};

namespace Utils {

// A table whose rows do not match its header, or a stream that could not be read.
class CsvError : public LocalizationError {
 public:
  using LocalizationError::LocalizationError;
};

}  // namespace Utils

}  // namespace Core::Localization

#pragma once
// The player's stored settings and progress: string values under string keys. Keys are data
// (they may hold any characters) and never become file names.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  // Stores the value and persists it promptly.
  virtual void SetString(std::string_view key, std::string value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Flushes to the device; false, with a logged error, when the device refused the write.
  virtual bool Save() = 0;
};

}  // namespace engine

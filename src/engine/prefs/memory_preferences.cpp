/*
 * Keeps preferences in a map for the life of the object; setting a key replaces its old value, and
 * deleting a missing key does nothing. The map's transparent comparison finds a string_view
 * without building a string.
 */
#include "engine/prefs/memory_preferences.h"

namespace engine {

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.contains(key); }

std::optional<std::string> MemoryPreferences::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferences::SetString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace engine

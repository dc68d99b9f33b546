#pragma once
// A preference store that lives only in memory (tests, tools, headless runs).

#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

namespace engine {

class MemoryPreferences : public Preferences, public Subsystem {
 public:
  bool HasKey(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string value) override;
  void DeleteKey(std::string_view key) override;
  bool Save() override { return true; }

  std::size_t Count() const { return values_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine

#pragma once
// The game's preferences with a window on them: every write goes through to the preferences the
// app installed and is then announced, so that the bot can report the saves it sees.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/prefs/preferences.h"

namespace app::autoplay {

class ObservedPreferences : public engine::Preferences {
 public:
  explicit ObservedPreferences(engine::Preferences& inner) : inner_(inner) {}

  engine::Event<std::string_view, const std::string&> OnWrite;

  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  std::optional<std::string> GetString(std::string_view key) const override {
    return inner_.GetString(key);
  }
  void SetString(std::string_view key, std::string value) override {
    inner_.SetString(key, value);
    OnWrite.Raise(key, value);
  }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  bool Save() override { return inner_.Save(); }

  engine::Preferences& Inner() const { return inner_; }

 private:
  engine::Preferences& inner_;
};

}  // namespace app::autoplay

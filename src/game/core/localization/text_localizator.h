#pragma once
// A component that shows the text of its key in the current language: set when it is enabled and
// whenever LocalizationManager::OnLocalizationChanged is raised while it is enabled. A key the
// table cannot answer is logged and the shown text stays as it was.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/device/system_language.h"

namespace Core::Localization {

class TextLocalizator : public engine::Component {
 public:
  TextLocalizator() = default;
  explicit TextLocalizator(std::string key) : _key(std::move(key)) {}
  // A copy keeps the key, never the subscription.
  TextLocalizator(const TextLocalizator& other) : Component(other), _key(other._key) {}

  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }

  virtual void SetLocalizedText(const std::string& text) = 0;
  void OnLocalizationChanged(engine::SystemLanguage language);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _key;
  engine::EventToken _subscription;
};

}  // namespace Core::Localization

/*
 * Subscribes to the manager's language event while enabled, and sends the first text and later
 * ones through the same handler.
 */
#include "game/core/localization/text_localizator.h"

#include "engine/core/log.h"
#include "game/core/localization/localization_error.h"
#include "game/core/localization/localization_manager.h"

namespace Core::Localization {

void TextLocalizator::OnEnable() {
  // The lambda holds this, so OnDisable() has to end the subscription before the component goes
  // away.
  _subscription = LocalizationManager::OnLocalizationChanged.Subscribe(
      [this](engine::SystemLanguage language) { OnLocalizationChanged(language); });
  OnLocalizationChanged(LocalizationManager::CurrentLanguage());
}

void TextLocalizator::OnDisable() {
  LocalizationManager::OnLocalizationChanged.Unsubscribe(_subscription);
}

void TextLocalizator::OnLocalizationChanged(engine::SystemLanguage) {
  try {
    SetLocalizedText(LocalizationManager::GetLocalizedString(_key));
  } catch (const LocalizationError& e) {
    engine::Log::Error(e.what());
  }
}

}  // namespace Core::Localization

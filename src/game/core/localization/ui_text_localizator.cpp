/*
 * Passes each localized text to a label that is looked up once and then kept by handle.
 */
#include "game/core/localization/ui_text_localizator.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace Core::Localization {

void UITextLocalizator::SetTextWidget(engine::Text* text) { _text = text; }

void UITextLocalizator::Awake() {
  if (!_text) _text = GetComponent<engine::Text>();
}

void UITextLocalizator::SetLocalizedText(const std::string& text) {
  // Repeated here so that a text set before Awake() still finds its label.
  if (!_text) _text = GetComponent<engine::Text>();
  if (engine::Text* widget = _text.Get()) widget->SetText(text);
}

}  // namespace Core::Localization

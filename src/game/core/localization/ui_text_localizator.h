#pragma once
// Localizes the text label on its own object.

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/core/localization/text_localizator.h"

namespace Core::Localization {

class UITextLocalizator : public TextLocalizator {
 public:
  using TextLocalizator::TextLocalizator;

  // The label is the one on the object unless set.
  void SetTextWidget(engine::Text* text);
  engine::Text* TextWidget() const { return _text.Get(); }

  void SetLocalizedText(const std::string& text) override;
  void Awake() override;

 private:
  engine::Handle<engine::Text> _text;
};

}  // namespace Core::Localization

#pragma once
// The device's back button (Esc on a desktop, the same key to the input layer) in the
// laboratory: it closes the open panel, the topmost first (the card reveal over the settings
// panel over the presentation of a new ingredient). With no panel open it does nothing: the
// laboratory is where the game starts, so there is nothing to go back to.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace Core::Tools {
class Settings;
}

namespace UI {
class CardReward;
}

namespace Labaratory {

class NewIngradientAnimation;

class BackButton : public engine::Component {
 public:
  // Scene-set fields, each under its member's name: the panels it closes.
  static void Fields(engine::FieldList<BackButton>& f);

  BackButton() = default;
  BackButton(const BackButton&) = delete;

  // Whether the back button went down this frame.
  static bool IsPressed();

  void Update() override;

 private:
  engine::Handle<UI::CardReward> _cardReward;
  engine::Handle<Core::Tools::Settings> _settings;
  engine::Handle<NewIngradientAnimation> _newIngradientAnimation;
};

}  // namespace Labaratory

/*
 * Turns a press of the back button into one closed panel: Update polls the input each frame and
 * asks the panels in a fixed order, stopping at the first that is showing.
 */
#include "game/laboratory/back_button.h"

#include "engine/core/game_object.h"
#include "game/core/device/extention.h"
#include "game/core/device/settings.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/ui/card_reward.h"

namespace Labaratory {

void BackButton::Fields(engine::FieldList<BackButton>& f) {
  f.Add("_cardReward", &BackButton::_cardReward);
  f.Add("_settings", &BackButton::_settings);
  f.Add("_newIngradientAnimation", &BackButton::_newIngradientAnimation);
}

bool BackButton::IsPressed() { return Core::Tools::Extention::IsBackPressed(); }

void BackButton::Update() {
  if (!IsPressed()) return;
  // A null handle is passed over like a closed panel, and the else-if chain keeps one press from
  // closing two.
  if (UI::CardReward* reveal = _cardReward.Get(); reveal && reveal->IsShowing()) {
    reveal->Close();
  } else if (Core::Tools::Settings* settings = _settings.Get(); settings && settings->IsOpen()) {
    settings->Close();
  } else if (NewIngradientAnimation* presentation = _newIngradientAnimation.Get();
             presentation && presentation->IsShowing()) {
    presentation->Close();
  }
}

}  // namespace Labaratory

#include "game/laboratory/back_button.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/core/device/settings.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/shop/ingradients_buttons.h"

namespace Labaratory {

void BackButton::Fields(engine::FieldList<BackButton>& f) {
  f.Add("_settings", &BackButton::_settings);
  f.Add("_newIngradientAnimation", &BackButton::_newIngradientAnimation);
  f.Add("_shop", &BackButton::_shop);
}

bool BackButton::IsPressed() {
  return engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
         engine::Input::GetKeyDown(engine::KeyCode::Back);
}

void BackButton::Update() {
  if (!IsPressed()) return;
  if (Core::Tools::Settings* settings = _settings.Get(); settings && settings->IsOpen()) {
    settings->Close();
  } else if (NewIngradientAnimation* presentation = _newIngradientAnimation.Get();
             presentation && presentation->IsShowing()) {
    presentation->Close();
  } else if (Shop::CloseIngradientsButton* shop = _shop.Get(); shop && shop->IsOpen()) {
    shop->Click();
  }
}

}  // namespace Labaratory

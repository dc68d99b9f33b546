/*
 * Shows the gold balance and star icons, filling both at Start and then following the wallet's
 * change event while enabled.
 */
#include "game/laboratory/labaratory_hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/progress/td_info.h"
#include "game/progress/wallet.h"

namespace Labaratory {

void LabaratoryHud::Fields(engine::FieldList<LabaratoryHud>& f) {
  f.Add("_coins", &LabaratoryHud::_coins);
  f.Add("_starsOn", &LabaratoryHud::_starsOn);
}

void LabaratoryHud::OnEnable() {
  _moneyToken = Wallet::OnMoneyChanged.Subscribe([this](int money) { ShowMoney(money); });
}

// The subscribed lambda captures this object, so it must not outlive the enabled state.
void LabaratoryHud::OnDisable() { Wallet::OnMoneyChanged.Unsubscribe(_moneyToken); }

void LabaratoryHud::ShowMoney(int money) {
  if (engine::Text* coins = _coins.Get()) coins->SetText(std::to_string(money));
}

void LabaratoryHud::Start() {
  ShowMoney(Wallet::Money());
  const int stars = TDInfo::Stars();
  // Two stars light icons 0 and 1; more than three light all three.
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* on = _starsOn[static_cast<std::size_t>(i)].Get())
      on->SetActive(i < stars);
}

}  // namespace Labaratory

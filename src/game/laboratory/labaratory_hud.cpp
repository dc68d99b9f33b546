#include "game/laboratory/labaratory_hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"
#include "game/progress/wallet.h"

namespace Labaratory {

void LabaratoryHud::Fields(engine::FieldList<LabaratoryHud>& f) {
  f.Add("_coins", &LabaratoryHud::_coins);
  f.Add("_level", &LabaratoryHud::_level);
  f.Add("_levelFill", &LabaratoryHud::_levelFill);
  f.Add("_starsOn", &LabaratoryHud::_starsOn);
}

void LabaratoryHud::OnEnable() {
  _moneyToken = Wallet::OnMoneyChanged.Subscribe([this](int money) { ShowMoney(money); });
}

void LabaratoryHud::OnDisable() { Wallet::OnMoneyChanged.Unsubscribe(_moneyToken); }

void LabaratoryHud::ShowMoney(int money) {
  if (engine::Text* coins = _coins.Get()) coins->SetText(std::to_string(money));
}

void LabaratoryHud::Start() {
  ShowMoney(Wallet::Money());
  const int level = Core::Tools::Saves::SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name,
                                                            SaveKeys::CURRENT_LEVEL.defaultValue);
  if (engine::Text* label = _level.Get()) label->SetText("LEVEL " + std::to_string(level));
  if (engine::Image* fill = _levelFill.Get()) {
    const int place =
        ((level - 1) % LEVELS_PER_LOCATION + LEVELS_PER_LOCATION) % LEVELS_PER_LOCATION;
    fill->SetFillAmount(static_cast<float>(place + 1) / LEVELS_PER_LOCATION);
  }
  const int stars = TDInfo::Stars();
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* on = _starsOn[static_cast<std::size_t>(i)].Get())
      on->SetActive(i < stars);
}

}  // namespace Labaratory

#pragma once
// The result panels of a city level, laid out for 1080 x 1920 and read at half that, built
// hidden under the interface's root: the win panel (UI::WinPanel) with the level strip, the
// destruction bar, the stickmen and gold stickmen kills with their shares, the running coin
// total, the played monster's card, the strongbox, the doubled-coins offer and "Continue"; the fail
// panel (UI::FailPanel) with the kills, the coins, "Retry" and "Continue". Each pops its card in
// over a dark veil and counts up through its timeline. Also the coin counter of the top row
// (UI::AddMoneyPanel).

#include "engine/ui/rect_transform.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/fail_panel.h"
#include "game/ui/win_panel.h"

namespace Scenes::CityUi {

UI::WinPanel& BuildWinPanel(engine::RectTransform& root);
UI::FailPanel& BuildFailPanel(engine::RectTransform& root);
// The coins picked up, under the tallies at the right of the top row of `hud`.
UI::AddMoneyPanel& BuildCoinCounter(engine::RectTransform& hud);

}  // namespace Scenes::CityUi

#pragma once
// The win panel's strongbox (UI::SafeRewarded), laid out for 1080 x 1920 and read at half that:
// over the lower half of the win card, "Bonus chest" and three face-down cards
// (UI::BonusCard), each with its "Take" sign. It pops in when the panel opens it, and once a card
// is taken it counts the panel's coins on, folds away and lets the panel finish. Built hidden.

#include "engine/ui/rect_transform.h"
#include "game/ui/safe_rewarded.h"
#include "game/ui/win_panel.h"

namespace Scenes::CityUi {

// When the strongbox's animation, once a card is taken, calls StartSafeCounter and
// ShowRewardedButton.
inline constexpr float SAFE_COUNTER_AT = 0.9f;
inline constexpr float SAFE_DONE_AT = 1.4f;

UI::SafeRewarded& BuildStrongbox(engine::RectTransform& card, UI::WinPanel& panel);

}  // namespace Scenes::CityUi

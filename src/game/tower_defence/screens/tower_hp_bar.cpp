/*
 * Animates the bar's fill and label separately, killing the running tween of each before starting
 * the next.
 */
#include "game/tower_defence/screens/tower_hp_bar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"

namespace TD::GameUI {

int TowerHpBar::Rounded(float hpPercent) {
  // Clamping leaves NaN as it is, and casting that to int is undefined, so it becomes 0 first.
  const float hp = std::isfinite(hpPercent) ? std::clamp(hpPercent, 0.0f, 100.0f) : 0.0f;
  return static_cast<int>(std::ceil(hp));
}

std::string TowerHpBar::Format(int percent) { return std::to_string(percent) + "%"; }

void TowerHpBar::Set(float hpPercent) {
  // A hit during the last one's animation takes over from it, from what it shows.
  if (engine::Image* fill = _fillImage.Get()) {
    engine::tween::Kill(*fill);
    engine::tween::Fill(*fill, hpPercent / 100, TIME);
  }
  if (engine::Text* text = _percentText.Get()) {
    engine::tween::Kill(*text);
    const int to = Rounded(hpPercent);
    const std::string& shown = text->GetText();
    // Stays equal to the target when the label has no leading number; "73%" parses to 73, stopping
    // at the sign.
    int from = to;
    std::from_chars(shown.data(), shown.data() + shown.size(), from);
    engine::tween::CountText(*text, from, to, TIME, &TowerHpBar::Format);
  }
}

}  // namespace TD::GameUI

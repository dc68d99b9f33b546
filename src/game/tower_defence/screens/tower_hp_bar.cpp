#include "game/tower_defence/screens/tower_hp_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"

namespace TD::GameUI {

std::string TowerHpBar::Format(float hpPercent) {
  const float hp = std::isfinite(hpPercent) ? std::clamp(hpPercent, 0.0f, 100.0f) : 0.0f;
  return std::to_string(static_cast<int>(std::ceil(hp))) + "%";
}

void TowerHpBar::Set(float hpPercent) {
  // A hit during the last one's animation takes over from it.
  if (engine::Image* fill = _fillImage.Get()) {
    engine::tween::Kill(*fill);
    engine::tween::Fill(*fill, hpPercent / 100, TIME);
  }
  if (engine::Text* text = _percentText.Get()) {
    engine::tween::Kill(*text);
    engine::tween::TypeText(*text, Format(hpPercent), TIME);
  }
}

}  // namespace TD::GameUI

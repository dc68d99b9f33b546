#pragma once
// The tower's hit points as a bar and as a whole percentage, rounded up so that a standing tower
// never reads 0 % (72.3 shows "73%"). Each change runs the fill to it over TIME and counts the
// percentage from the one on show to it: a tower under steady fire changes its label many times a
// second, and a label typed anew each time would stand half empty.

#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/tower_defence/td_actors.h"

namespace TD::GameUI {

class TowerHpBar : public TowerHpDisplay {
 public:
  static constexpr float TIME = 0.1f;

  static void Fields(engine::FieldList<TowerHpBar>& f) {
    f.Add("_fillImage", &TowerHpBar::_fillImage);
    f.Add("_percentText", &TowerHpBar::_percentText);
  }

  // The hit points (0..100) rounded up to a whole percentage; 0 for what is not a number.
  static int Rounded(float hpPercent);
  // "{0}%".
  static std::string Format(int percent);

  void Set(float hpPercent) override;

 private:
  engine::Handle<engine::Image> _fillImage;
  engine::Handle<engine::Text> _percentText;
};

}  // namespace TD::GameUI

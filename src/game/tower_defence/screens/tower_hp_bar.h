#pragma once
// The tower's hit points as a bar and as a whole percentage, rounded up so that a standing tower
// never reads 0 % (72.3 shows "73%"). Each change runs the fill and the text to it over TIME.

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

  // "{0}%" with the hit points (0..100) rounded up.
  static std::string Format(float hpPercent);

  void Set(float hpPercent) override;

 private:
  engine::Handle<engine::Image> _fillImage;
  engine::Handle<engine::Text> _percentText;
};

}  // namespace TD::GameUI

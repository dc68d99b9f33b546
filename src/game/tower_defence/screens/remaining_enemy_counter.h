#pragma once
// How many attackers of the tower-defence level are alive. A new count is counted to from the
// number on show over COUNT_TIME, so a count that comes while one runs takes over from wherever
// the number has got to.

#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/tower_defence/td_actors.h"

namespace TD::GameUI {

class RemainingEnemyCounter : public EnemyCountDisplay {
 public:
  static constexpr float COUNT_TIME = 0.5f;

  static void Fields(engine::FieldList<RemainingEnemyCounter>& f) {
    f.Add("_counterText", &RemainingEnemyCounter::_counterText);
  }

  static std::string Format(int count) { return std::to_string(count); }

  void SetCount(int count) override;
  // The number on show.
  int ShowedCount() const { return _showedCount; }

 private:
  engine::Handle<engine::Text> _counterText;
  int _showedCount = 0;
  engine::Tween _counter;
};

}  // namespace TD::GameUI

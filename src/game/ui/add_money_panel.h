#pragma once
// The level's coin counter: the coins picked up in the level, shown as "+N". Each coin drop that
// reaches it adds to Money at once, and the label counts on to the new sum over COUNT_TIME. The
// end sequences hand Money to the result panels, which pay it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace UI {

class AddMoneyPanel : public engine::Component {
 public:
  static constexpr float COUNT_TIME = 0.5f;

  static void Fields(engine::FieldList<AddMoneyPanel>& f) { f.Add("_text", &AddMoneyPanel::_text); }

  static std::string Format(int coins) { return "+" + std::to_string(coins); }

  void AddMoney(int count);
  int Money() const { return _value; }

  void Awake() override;

 private:
  engine::Handle<engine::Text> _text;
  engine::Tween _counterTween;
  int _value = 0;
  int _lastValue = 0;
};

}  // namespace UI

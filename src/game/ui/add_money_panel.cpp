/*
 * The sum takes new coins at once, while the label's count runs through _lastValue, which Awake
 * shows first.
 */
#include "game/ui/add_money_panel.h"

#include "game/ui/number_counter.h"

namespace UI {

void AddMoneyPanel::Awake() {
  if (engine::Text* text = _text.Get()) text->SetText(Format(_lastValue));
}

void AddMoneyPanel::AddMoney(int count) {
  _value += count;
  CountOn(*this, _counterTween, _lastValue, _value, COUNT_TIME, _text, &AddMoneyPanel::Format);
}

}  // namespace UI

#pragma once
// The player's gold on screen, in the laboratory and the levels. While enabled it follows the
// wallet: every change of the balance counts the label on to the new balance over COUNT_TIME,
// and a purchase the balance cannot pay fires the animator's "NoMoney", whose animation calls
// PlaySound.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace UI {

class MoneyPanel : public engine::Component {
 public:
  static constexpr float COUNT_TIME = 0.5f;
  static constexpr const char* NO_MONEY = "NoMoney";
  static constexpr const char* NO_MONEY_SOUND = "no_money";

  static void Fields(engine::FieldList<MoneyPanel>& f) {
    f.Add("_animator", &MoneyPanel::_animator);
    f.Add("_text", &MoneyPanel::_text);
  }

  static std::string Format(int coins) { return std::to_string(coins); }

  void UpdateMoney(int count);
  void PlaySound();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnNoMoney();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Text> _text;
  engine::Tween _counterTween;
  int _lastValue = 0;
  engine::EventToken _moneyToken;
  engine::EventToken _noMoneyToken;
};

}  // namespace UI

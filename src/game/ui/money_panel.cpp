/*
 * Shows the wallet's balance at once on enabling and hands later changes to CountOn, which writes
 * the number it has reached back into _lastValue.
 */
#include "game/ui/money_panel.h"

#include "engine/core/bound.h"
#include "game/progress/wallet.h"
#include "game/ui/number_counter.h"

namespace UI {

void MoneyPanel::OnEnable() {
  // A count still running from an earlier change would go on writing _lastValue and the label over
  // the balance set here.
  _counterTween.Kill();
  _lastValue = Wallet::Money();
  if (engine::Text* text = _text.Get()) text->SetText(Format(_lastValue));
  _moneyToken = Wallet::OnMoneyChanged.Subscribe(engine::Bound(*this, &MoneyPanel::UpdateMoney));
  _noMoneyToken = Wallet::OnNoMoneyError.Subscribe(engine::Bound(*this, &MoneyPanel::OnNoMoney));
}

void MoneyPanel::OnDisable() {
  Wallet::OnMoneyChanged.Unsubscribe(_moneyToken);
  Wallet::OnNoMoneyError.Unsubscribe(_noMoneyToken);
}

void MoneyPanel::UpdateMoney(int count) {
  CountOn(*this, _counterTween, _lastValue, count, COUNT_TIME, _text, &MoneyPanel::Format);
}

void MoneyPanel::OnNoMoney() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(NO_MONEY);
}

void MoneyPanel::PlaySound() { PlayUiSound(NO_MONEY_SOUND); }

}  // namespace UI

/*
 * Changes the stored gold through SetMoney alone, which limits the balance and announces it.
 */
#include "game/progress/wallet.h"

#include <algorithm>
#include <limits>

#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

using Core::Tools::Saves::SaveManager;

int Wallet::Money() {
  return SaveManager::GetInt(SaveKeys::GOLD.name, SaveKeys::GOLD.defaultValue);
}

// Takes a long long so that callers can add without overflow: 2147483000 + 1000 arrives intact and
// is cut to 2147483647.
void Wallet::SetMoney(long long money) {
  const int balance =
      static_cast<int>(std::clamp<long long>(money, 0, std::numeric_limits<int>::max()));
  SaveManager::SetInt(SaveKeys::GOLD.name, balance);
  OnMoneyChanged.Raise(balance);
}

void Wallet::AddMoney(int money) {
  if (money <= 0) return;
  SetMoney(static_cast<long long>(Money()) + money);
}

void Wallet::RemoveMoney(int money) {
  if (money <= 0) return;
  SetMoney(static_cast<long long>(Money()) - money);
}

void Wallet::TryPurchase(int money, const std::function<void()>& onSucces,
                         const std::function<void()>& onFail) {
  if (Money() < money) {
    OnNoMoneyError.Raise();
    if (onFail) onFail();
    return;
  }
  // Paid before the callback, so onSucces and the OnMoneyChanged subscribers before it read the
  // reduced balance.
  SetMoney(static_cast<long long>(Money()) - money);
  if (onSucces) onSucces();
}

void Wallet::Reset() {
  OnMoneyChanged.Clear();
  OnNoMoneyError.Clear();
}

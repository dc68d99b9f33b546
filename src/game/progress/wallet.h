#pragma once
// The player's gold, kept in the save document under "Gold". Nothing is cached and nothing here
// saves: a change reaches the device at the next save trigger.

#include <functional>

#include "engine/core/event.h"
#include "engine/core/static_reset.h"

class Wallet {
 public:
  Wallet() = delete;

  static int Money();
  // Adds a positive amount; anything else changes nothing. The balance stops at the largest int.
  static void AddMoney(int money);
  // Removes a positive amount, never going below 0; anything else changes nothing.
  static void RemoveMoney(int money);
  // Pays `money` when the balance suffices (a price equal to the balance is paid) and calls
  // onSucces; otherwise raises OnNoMoneyError and calls onFail. Either callback may be empty.
  static void TryPurchase(int money, const std::function<void()>& onSucces,
                          const std::function<void()>& onFail);

  static inline engine::Event<int> OnMoneyChanged;  // the new balance
  static inline engine::Event<> OnNoMoneyError;

  // For tests: drops every subscriber.
  static void Reset();

 private:
  static void SetMoney(long long money);

  static inline const engine::StaticReset _staticReset{&Reset};
};

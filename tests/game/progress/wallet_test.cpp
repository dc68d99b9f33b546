/*
 * Puts a balance in the save store's "Gold" entry, calls the wallet, then checks the new balance,
 * the events raised and the callbacks run. A table drives adding and removing, with amounts of
 * zero or less and results past both ends of the allowed range. The purchase test sits on the
 * price boundary, and the last test shows that wallet calls change memory while the stored text
 * stays the same.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "progress_fixture.h"

namespace {

using WalletTest = ProgressFixture;

struct MoneyCase {
  int start;
  bool add;  // AddMoney, else RemoveMoney
  int amount;
  int balance;
  std::optional<int> event;  // the OnMoneyChanged argument, when raised
};

TEST_F(WalletTest, AddAndRemoveTakeOnlyPositiveAmountsAndStayWithinBounds) {
  // The sum INT_MAX - 1 + 10 does not fit an int, so the balance must stop at INT_MAX; taking 1000
  // from 600 must stop at 0. The event carries the resulting balance, not the amount asked for.
  const MoneyCase cases[] = {
      {0, true, 0, 0, std::nullopt},      {0, true, -5, 0, std::nullopt},
      {100, true, 50, 150, 150},          {INT_MAX - 1, true, 10, INT_MAX, INT_MAX},
      {600, false, 1000, 0, 0},           {600, false, 40, 560, 560},
      {600, false, 0, 600, std::nullopt}, {600, false, -5, 600, std::nullopt},
  };
  for (const MoneyCase& c : cases) {
    SaveManager::SetInt("Gold", c.start);
    std::vector<int> events;
    auto token = Wallet::OnMoneyChanged.Subscribe([&](int money) { events.push_back(money); });
    if (c.add)
      Wallet::AddMoney(c.amount);
    else
      Wallet::RemoveMoney(c.amount);
    // The handler captures this pass's events by reference, so it has to go before the vector
    // does, or the next case would write to a dead object.
    Wallet::OnMoneyChanged.Unsubscribe(token);

    const char* op = c.add ? "add" : "remove";
    EXPECT_EQ(Wallet::Money(), c.balance) << op << " " << c.amount << " to " << c.start;
    if (c.event)
      EXPECT_EQ(events, std::vector<int>{*c.event}) << op << " " << c.amount;
    else
      EXPECT_TRUE(events.empty()) << op << " " << c.amount;
  }
}

TEST_F(WalletTest, TryPurchasePaysAPriceUpToTheBalance) {
  int changed = -1, noMoney = 0, succeeded = 0, failed = 0;
  Wallet::OnMoneyChanged.Subscribe([&](int money) { changed = money; });
  Wallet::OnNoMoneyError.Subscribe([&] { ++noMoney; });
  auto onSucces = [&] { ++succeeded; };
  auto onFail = [&] { ++failed; };

  SaveManager::SetInt("Gold", 625);
  Wallet::TryPurchase(625, onSucces, onFail);
  EXPECT_EQ(Wallet::Money(), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed + noMoney, 0);

  // One coin short: the balance stays at 624, and both the error event and the fail callback run
  // once.
  SaveManager::SetInt("Gold", 624);
  changed = -1;
  Wallet::TryPurchase(625, onSucces, onFail);
  EXPECT_EQ(Wallet::Money(), 624);
  EXPECT_EQ(changed, -1);
  EXPECT_EQ(noMoney, 1);
  EXPECT_EQ(failed, 1);

  Wallet::TryPurchase(1000, nullptr, nullptr);  // callbacks are optional
  EXPECT_EQ(noMoney, 2);
}

TEST_F(WalletTest, MoneyStartsAtZeroAndChangesAreNotWrittenByTheWallet) {
  const std::string before = Stored();
  EXPECT_EQ(Wallet::Money(), 0);
  Wallet::AddMoney(300);
  Wallet::TryPurchase(100, nullptr, nullptr);
  EXPECT_EQ(Wallet::Money(), 200);
  EXPECT_EQ(Stored(), before);
}

}  // namespace

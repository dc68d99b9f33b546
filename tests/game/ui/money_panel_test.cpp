// The coin labels: the level's counter of coins picked up and the player's gold. A second change
// while one is counting counts on from the number on show to the newest sum.

#include "game/ui/money_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/progress/wallet.h"
#include "game/ui/add_money_panel.h"
#include "interface_fixture.h"

namespace {

// Each test builds a label and its widget, then reads the number back from the label's text.
// `label` must be set before `Number` or `Watch` runs, as both go through it. `Watch` adds to
// `shown` without clearing it, so a test can follow one count across several calls.
class MoneyPanelTest : public InterfaceFixture {
 protected:
  MoneyPanelTest() { InstallHeadless(); }

  // Steps `seconds` in frames of 0.05 s, keeping the numbers the label showed.
  void Watch(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, since a float quotient can
    // land just under a whole number. 0.25 s gives 5 frames and 0.55 s gives 11.
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) {
      world.Step(1, 0.05f);
      shown.push_back(Number());
    }
  }
  int Number() const {
    std::string t = label->GetText();
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    // Text without a leading number makes `std::stoi` throw, which fails the test.
    return std::stoi(t);
  }

  engine::Text* label = nullptr;
  std::vector<int> shown;
};

TEST_F(MoneyPanelTest, TwoQuickChangesCountOnFromTheNumberOnShowToTheNewestSum) {
  struct Case {
    const char* widget;
    int start;                     // on show before the first change
    std::function<void(int)> add;  // the change
    std::function<int()> total;    // the sum the widget holds, read at once
  };
  // Captured by reference, so the table can be built while this is still null. The loop sets it
  // before the lambdas run.
  UI::AddMoneyPanel* counter = nullptr;
  const std::vector<Case> cases = {
      {"level coin counter", 0, [&](int coins) { counter->AddMoney(coins); },
       [&] { return counter->Money(); }},
      {"gold display", 100, [](int coins) { Wallet::AddMoney(coins); },
       [] { return Wallet::Money(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    engine::Component* widget = nullptr;
    engine::GameObject& object = world.Create(c.widget);
    label = &object.AddComponent<engine::Text>();
    // Kept inactive until `_text` is set, so the widget first becomes active with its label in
    // place.
    object.SetActive(false);
    // A start of 0 picks the level counter. The gold display starts at 100, credited before the
    // panel exists, so that is the sum it has to show first.
    if (c.start == 0) {
      counter = &object.AddComponent<UI::AddMoneyPanel>();
      widget = counter;
      engine::SetFields(*counter, {{"_text", *label}});
    } else {
      Wallet::AddMoney(c.start);
      auto& panel = object.AddComponent<UI::MoneyPanel>();
      widget = &panel;
      engine::SetFields(panel, {{"_text", *label}});
    }
    object.SetActive(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Number(), c.start);

    shown.clear();
    c.add(40);
    EXPECT_EQ(c.total(), c.start + 40) << "credited at once";
    Watch(0.25f);
    const int midway = shown.back();
    EXPECT_GT(midway, c.start);
    EXPECT_LT(midway, c.start + 40);
    c.add(60);
    Watch(0.05f);
    // With a midway of 20 on the level counter the bound is 20 + 80 / 4 = 40. A count that jumped
    // to the earlier sum of 40 would fail here, while one frame on from 20 stays below it.
    EXPECT_LT(shown.back(), midway + (c.start + 100 - midway) / 4)
        << "on from " << midway << ", the number on show, not from the sum before";
    Watch(0.55f);
    EXPECT_EQ(Number(), c.start + 100);
    EXPECT_EQ(c.total(), c.start + 100);
    // `shown` was last cleared before the first change, so this also covers the frame where the
    // second count takes over from the first.
    for (std::size_t i = 1; i < shown.size(); ++i)
      EXPECT_GE(shown[i], shown[i - 1]) << "never back down, frame " << i;
  }
}

TEST_F(MoneyPanelTest, AnUnaffordablePurchaseShakesTheGoldDisplay) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddTrigger(UI::MoneyPanel::NO_MONEY);
  controller->AddState("Idle", 1, true);
  controller->AddState("NoMoney", 1, true);
  // The shake can be reached only through the panel's own trigger, so finding the animator in
  // "NoMoney" proves that the refused purchase set it.
  controller->AddTransition("Idle", "NoMoney").IfTrigger(UI::MoneyPanel::NO_MONEY);
  engine::GameObject& object = world.Create("Gold");
  object.SetActive(false);
  label = &object.AddComponent<engine::Text>();
  auto& animator = object.AddComponent<engine::Animator>(controller);
  engine::SetFields(object.AddComponent<UI::MoneyPanel>(),
                    {{"_text", *label}, {"_animator", animator}});
  object.SetActive(true);
  world.Step();
  Wallet::TryPurchase(10, nullptr, nullptr);
  world.Step();
  EXPECT_TRUE(animator.IsInState("NoMoney"));
}

}  // namespace

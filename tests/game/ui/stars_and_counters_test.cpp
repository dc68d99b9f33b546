// The three-star widget and the tower-defence kill counters.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/tower_defence/progress_counter.h"
#include "game/ui/stars.h"
#include "interface_fixture.h"

namespace {

// Two unrelated widgets share this headless setup. The stars are driven through direct calls on
// one object, with the place objects created by the test. The kill counters go through static
// calls that act on the counter created last, so the order in which counters are created matters
// to what is read back.
class StarsAndCountersTest : public InterfaceFixture {
 protected:
  StarsAndCountersTest() { InstallHeadless(); }
};

TEST_F(StarsAndCountersTest, StarsFillFromTheLeftAndScale) {
  UI::Stars& stars = world.CreateWith<UI::Stars>("Stars");
  std::array<engine::GameObject*, 3> empty{}, full{};
  // The widget's fields hold handles, while the raw pointers are kept for the checks below.
  std::array<engine::Handle<engine::GameObject>, 3> emptyHandles, fullHandles;
  for (int i = 0; i < 3; ++i) {
    empty[i] = &world.Create("Empty");
    full[i] = &world.Create("Full");
    emptyHandles[i] = empty[i];
    fullHandles[i] = full[i];
  }
  engine::SetFields(stars, {{"_starsBG", emptyHandles}, {"_starsActive", fullHandles}});

  struct Case {
    int stars;
    int filled;
  };
  // Values outside 0 to 3 are limited: -1 fills none and 5 fills all three. The cases run on one
  // widget, so going from 3 to 0 also shows that filled stars are emptied again.
  for (const Case c : {Case{3, 3}, Case{2, 2}, Case{0, 0}, Case{-1, 0}, Case{5, 3}}) {
    stars.SetStars(c.stars);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(full[i]->ActiveSelf(), i < c.filled) << c.stars << " stars, place " << i;
      // At each place exactly one of the two objects is active, so a filled star never lies over
      // its empty one.
      EXPECT_EQ(empty[i]->ActiveSelf(), i >= c.filled) << c.stars << " stars, place " << i;
    }
  }

  stars.SetVisible(false, false);
  EXPECT_EQ(stars.GetTransform().LocalScale().x, 0.0f) << "at once";
  // The second argument chooses between growing over time and changing at once. After 0.1 s the
  // scale has to be strictly between 0 and 1.
  stars.SetVisible(true, true);
  world.StepSeconds(0.1f);
  EXPECT_GT(stars.GetTransform().LocalScale().x, 0.0f);
  EXPECT_LT(stars.GetTransform().LocalScale().x, 1.0f) << "still growing";
  // The hide comes while the growth is still running. The half second that follows would let a
  // growth left running scale the stars up again.
  stars.SetVisible(false, false);
  world.StepSeconds(0.5f);
  EXPECT_EQ(stars.GetTransform().LocalScale().x, 0.0f) << "a hide at once stops the growth";
}

TEST_F(StarsAndCountersTest, TowerDefenceCountersKeepTheCityRules) {
  using TD::ProgressCounter;
  ProgressCounter::AddCounterElement(ProgressCounter::SWAT);  // no counter yet: ignored
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 0);

  world.CreateWith<ProgressCounter>("Counter");
  for (int i = 0; i < 3; ++i) ProgressCounter::AddCounterElement(ProgressCounter::SWAT);
  ProgressCounter::CompleteCounterElement(ProgressCounter::SWAT);
  ProgressCounter::CompleteCounterElement(ProgressCounter::SWAT);
  ProgressCounter::CompleteCounterElement(ProgressCounter::TANKS);  // never added
  ProgressCounter::AddCounterElement(ProgressCounter::CARS);
  // Completions count only for ids registered with the current counter: SWAT has 2 of 3, truncated
  // to 66 %, while the tanks stay at 0.
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 2);
  EXPECT_EQ(ProgressCounter::GetCounterProgress(ProgressCounter::SWAT), 66);
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::TANKS), 0);
  // One car is registered and none completed, so this is a true 0 of 1.
  EXPECT_EQ(ProgressCounter::GetCounterProgress(ProgressCounter::CARS), 0);

  // The level's next counter (a replayed level) starts from nothing.
  world.CreateWith<ProgressCounter>("Next");
  // The first counter was not destroyed; creating another is enough for the earlier kills to stop
  // counting.
  EXPECT_EQ(ProgressCounter::GetCounterCount(ProgressCounter::SWAT), 0);
}

}  // namespace

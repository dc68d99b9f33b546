// The destruction bookkeeping of a city level: shares, counters, the events, the bar's marks and
// fill, and the tallies.

#include "game/ui/progress_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_factory.h"
#include "game/city/level/level_manager.h"
#include "game/ui/stickmens_counter.h"
#include "interface_fixture.h"
#include "scenes/city_ui/level_interface_prefab.h"

namespace {

using UI::ProgressBar;

// Elements and counters are registered and completed through static calls, which act on the bar
// that came alive last. `Bar` therefore has to run before anything is registered. It also
// subscribes to both events, so `changes` and `completes` record what each completion raised. The
// interface tests further down read the same figures from the built scene instead.
class ProgressBarTest : public InterfaceFixture {
 protected:
  ProgressBarTest() { InstallHeadless(); }

  // A bar without artwork, and `count` objects to register.
  ProgressBar& Bar(int count) {
    ProgressBar& bar = world.CreateWith<ProgressBar>("Bar");
    // The objects are only created here. Each test registers them itself and decides which ones
    // count towards the percentage.
    for (int i = 0; i < count; ++i) objects.push_back(&world.Create("Element"));
    bar.OnProgressChanged.Subscribe([this](float p) { changes.push_back(p); });
    bar.OnComplete.Subscribe([this] { ++completes; });
    return bar;
  }

  std::vector<engine::GameObject*> objects;
  std::vector<float> changes;
  int completes = 0;
};

TEST_F(ProgressBarTest, PercentElementsMakeProgressAndAllElementsMakeDestruction) {
  ProgressBar& bar = Bar(4);
  EXPECT_EQ(bar.Progress(), 0);
  EXPECT_EQ(bar.Percent(), 0);
  EXPECT_EQ(bar.DestructProgress(), 0);
  ProgressBar::AddElement(*objects[0], true);
  ProgressBar::AddElement(*objects[1], true);
  ProgressBar::AddElement(*objects[2], true);
  ProgressBar::AddElement(*objects[3], false);  // counts for destruction only
  ProgressBar::AddElement(*objects[0], true);   // once is enough

  // One of the four registered objects is gone, which makes 0.25 of the destruction, but it is not
  // among the three percent elements, so the progress stays at 0.
  ProgressBar::CompleteElement(*objects[3], false);
  EXPECT_EQ(bar.Progress(), 0);
  EXPECT_FLOAT_EQ(bar.DestructProgress(), 0.25f);
  ProgressBar::CompleteElement(*objects[0], true);
  ProgressBar::CompleteElement(*objects[0], true);  // twice counts once
  // Progress divides by the three percent elements and destruction by all four: 1 / 3 against 2 /
  // 4.
  EXPECT_FLOAT_EQ(bar.Progress(), 1.0f / 3);
  EXPECT_EQ(bar.Percent(), 33);
  EXPECT_FLOAT_EQ(bar.DestructProgress(), 0.5f);
  ProgressBar::CompleteElement(*objects[1], true);
  // Two of three is 66.67 %, and the fraction is dropped.
  EXPECT_EQ(bar.Percent(), 66) << "truncated";
  // The four are the completions of objects 3, 0, 0 again and 1. The repeated one raises the event
  // although it moves no share.
  EXPECT_EQ(changes.size(), 4u) << "every completion recalculates, changed or not";
  EXPECT_EQ(completes, 0);
}

TEST_F(ProgressBarTest, CompleteIsRaisedOnlyWithEveryPercentElementGoneAndAgainAfterThat) {
  SetLevel(1);
  ProgressBar& bar = Bar(11);
  // Ten percent elements make each worth 0.1. The eleventh object counts only towards destruction,
  // so it can be completed after the progress has reached 1.
  for (int i = 0; i < 10; ++i) ProgressBar::AddElement(*objects[i], true);
  ProgressBar::AddElement(*objects[10], false);
  for (int i = 0; i < 9; ++i) ProgressBar::CompleteElement(*objects[i], true);
  EXPECT_EQ(completes, 0) << "0.9 is past the chest share of level 1, not complete";
  ProgressBar::CompleteElement(*objects[9], true);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(bar.Progress(), 1);
  // `OnComplete` is not a one-time event: a subscriber is called again for each completion that
  // finds the progress at 1.
  ProgressBar::CompleteElement(*objects[10], false);
  EXPECT_EQ(completes, 2) << "still complete on the next recalculation";

  // An element never added changes nothing but still recalculates.
  engine::GameObject& stranger = world.Create("Stranger");
  ProgressBar::CompleteElement(stranger, true);
  EXPECT_EQ(completes, 3);
  EXPECT_FLOAT_EQ(bar.Progress(), 1);
  EXPECT_FLOAT_EQ(bar.DestructProgress(), 1);
}

TEST_F(ProgressBarTest, CountersCountRegisteredIdsOnly) {
  // Counters need a current bar but no elements, hence the count of 0.
  Bar(0);
  for (int i = 0; i < 3; ++i) ProgressBar::AddCounterElement(ProgressBar::STICKMENS);
  ProgressBar::CompleteCounterElement(ProgressBar::STICKMENS);
  ProgressBar::CompleteCounterElement(ProgressBar::STICKMENS);
  ProgressBar::CompleteCounterElement(ProgressBar::SWAT);  // never added: ignored
  ProgressBar::AddCounterElement(ProgressBar::BUILDINGS);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), 2);
  // Two of three registered stickmen is 66.67 %, truncated like the bar's own percentage.
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::STICKMENS), 66) << "truncated, not 67";
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::SWAT), 0);
  // An id that was never registered reads as 0 %, so callers need no check of their own before
  // asking.
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::SWAT), 0);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::BUILDINGS), 0);
  // One building is registered and none completed, which tells this 0 apart from the unregistered
  // one above.
  EXPECT_EQ(ProgressBar::GetCounterProgress(ProgressBar::BUILDINGS), 0);
}

TEST_F(ProgressBarTest, WithoutABarEverythingIsIgnored) {
  engine::GameObject& element = world.Create("Element");
  ProgressBar::AddElement(element, true);
  ProgressBar::CompleteElement(element, true);
  ProgressBar::AddCounterElement(ProgressBar::STICKMENS);
  ProgressBar::CompleteCounterElement(ProgressBar::STICKMENS);
  EXPECT_EQ(ProgressBar::Current(), nullptr);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), 0);

  // The bar that came alive last is the one; a destroyed one leaves none.
  Bar(0);
  ProgressBar& second = world.CreateWith<ProgressBar>("Second");
  EXPECT_EQ(ProgressBar::Current(), &second);
  engine::Destroy(second.GetGameObject());
  world.Step();
  // The first bar still exists at this point, but it does not become current again when the later
  // one goes.
  EXPECT_EQ(ProgressBar::Current(), nullptr);
}

// The interface's bar at a level: where the win mark stands, how far the fill runs.
struct BarCase {
  // The level selects both the win share and the chest share, so it also decides how far each
  // destroyed target moves the fill.
  int level;
  float mark;     // the mark's place along the bar
  int destroyed;  // of 10
  float fill;     // the bar's fill once it has run
  bool reached;   // the win mark's animation plays
};

class InterfaceBar : public InterfaceFixture, public ::testing::WithParamInterface<BarCase> {
 protected:
  InterfaceBar() { InstallHeadless(); }
};

TEST_P(InterfaceBar, MarksTheWinShareAndFillsTowardsTheChest) {
  const BarCase& c = GetParam();
  // The level is set before the interface is built and stepped, because the mark's place depends
  // on it.
  SetLevel(c.level);
  CompleteFirstMix();
  Scenes::BuildLevelInterface(world.GetScene(), nullptr);
  world.Step();
  ProgressBar* bar = ProgressBar::Current();
  ASSERT_NE(bar, nullptr);
  auto* mark = world.GetWorld().Find("[LevelInterface]/GamePanel/ProgressBar/Inside/FinishMark");
  auto* toFinish =
      world.GetWorld().Find("[LevelInterface]/GamePanel/ProgressBar/Inside/ToFinishLine");
  auto* toChest =
      world.GetWorld().Find("[LevelInterface]/GamePanel/ProgressBar/Inside/ToChestLine");
  auto* fill = world.GetWorld().Find("[LevelInterface]/GamePanel/ProgressBar/Inside/Fill");
  ASSERT_TRUE(mark && toFinish && toChest && fill);
  // The mark and the two lines share one position: the line to the finish ends where the line to
  // the chest begins.
  EXPECT_NEAR(mark->GetComponent<engine::RectTransform>()->AnchorMin().x, c.mark, 1e-5f);
  EXPECT_NEAR(toFinish->GetComponent<engine::RectTransform>()->AnchorMax().x, c.mark, 1e-5f);
  EXPECT_NEAR(toChest->GetComponent<engine::RectTransform>()->AnchorMin().x, c.mark, 1e-5f);

  std::vector<engine::GameObject*> targets;
  // The targets are registered after the interface has made its bar current; earlier calls would
  // have been ignored. Ten of them make each worth 0.1 of the progress.
  for (int i = 0; i < 10; ++i) {
    targets.push_back(&world.Create("Target"));
    ProgressBar::AddElement(*targets.back(), true);
  }
  for (int i = 0; i < c.destroyed; ++i) ProgressBar::CompleteElement(*targets[i], true);
  // The fill runs over time, so it is read only after the full running time and a small margin.
  world.StepSeconds(ProgressBar::FULL_BAR_TIME + 0.1f);
  EXPECT_NEAR(fill->GetComponent<engine::Image>()->FillAmount(), c.fill, 1e-4f);
  // The mark's animator doubles as the sign that the win share is reached. It has to stay disabled
  // below that share.
  EXPECT_EQ(mark->GetComponent<engine::Animator>()->IsEnabled(), c.reached);
}

// The rows fit a bar that ends at the chest share, with the fill being progress / chest share,
// capped at 1. On level 1 a win at 0.4 and a chest at 0.7 put the mark at 4 / 7; 3 of 10 fill 3 /
// 7, and 8 of 10 would be 8 / 7 and stop at 1. In the rows for levels 16 and 21 the fill equals
// the progress itself.
INSTANTIATE_TEST_SUITE_P(Levels, InterfaceBar,
                         ::testing::Values(BarCase{1, 4.0f / 7, 3, 3 / 7.0f, false},
                                           BarCase{1, 4.0f / 7, 4, 4 / 7.0f, true},
                                           BarCase{1, 4.0f / 7, 8, 1, true},
                                           BarCase{16, 0.7f, 9, 0.9f, true},
                                           BarCase{21, 0.8f, 7, 0.7f, false}));

TEST_F(ProgressBarTest, TalliesCountEachKillShowItAndPop) {
  CompleteFirstMix();
  Scenes::BuildLevelInterface(world.GetScene(), nullptr);
  world.Step();
  auto* stickmen = world.GetWorld().FindObjectOfType<UI::StickmensCounter>();
  auto* gold = world.GetWorld().FindObjectOfType<UI::GoldStickmensCounter>();
  ASSERT_TRUE(stickmen && gold);
  // The two tallies get different numbers of kills, so a tally that counted or showed the other's
  // would be noticed.
  for (int i = 0; i < 3; ++i) stickmen->AddStickmen();
  gold->AddStickmen();
  EXPECT_EQ(stickmen->Count(), 3);
  EXPECT_EQ(gold->Count(), 1);
  EXPECT_EQ(stickmen->GetComponentInChildren<engine::Text>()->GetText(), "3");
  EXPECT_EQ(gold->GetComponentInChildren<engine::Text>()->GetText(), "1");
  // Six frames land inside the pop, while the scale is still clearly above 1. Half a second later
  // it must be back at exactly 1, so that repeated kills do not leave the tally enlarged.
  world.Step(6);
  EXPECT_GT(gold->GetTransform().LocalScale().x, 1.1f) << "popping";
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(gold->GetTransform().LocalScale().x, 1) << "and back";
}

}  // namespace

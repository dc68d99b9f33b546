// The opening of a city level through the level's own interface: the targets hint of the first
// level, the clock's trip from the middle of the screen to its corner, the countdown it starts
// and the steering hint of the first level. Taps go through the input layer.

#include <gtest/gtest.h>

#include <string>

#include "../ui/interface_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/city/level/start_game_animation.h"
#include "game/city/level/timer.h"
#include "scenes/city_ui/level_rules_prefab.h"

namespace {

using Game::StartGameAnimation;

constexpr const char* kUi = "Level/[LevelInterface]/";

class StartOverlayTest : public InterfaceFixture {
 protected:
  StartOverlayTest() { InstallHeadless(); }

  void Open(int level, bool firstMixDone) {
    SetLevel(level);
    if (firstMixDone) CompleteFirstMix();
    Scenes::BuildLevelRules(world.GetScene(), nullptr);
    world.Step();
    timer = world.GetWorld().FindObjectOfType<Game::Timer>();
    ASSERT_NE(timer, nullptr);
    clock = &timer->GetGameObject();
  }

  engine::GameObject* Find(const std::string& path) {
    return world.GetWorld().Find(std::string(kUi) + path);
  }
  bool ClockInTheMiddle() {
    return clock->GetTransform().Parent() == &Find("StartOverlay/ClockStart")->GetTransform();
  }
  float TutorialScale() {
    engine::GameObject* tutorial = Find("StartOverlay/Tutorial");
    return tutorial ? tutorial->GetTransform().LocalScale().x : 0;
  }
  void TapAt(const engine::Vector2& point) {
    input->Press(point);
    world.Step();
    input->Release(point);
    world.Step();
  }
  void TapStart() {
    engine::GameObject* button = Find("TargetsHint/Card/StartButton");
    ASSERT_NE(button, nullptr);
    TapAt(button->GetComponent<engine::RectTransform>()->ScreenPosition());
  }
  // Back in its corner, second under the interface's panel, at its own size.
  void ExpectClockInPlace() {
    auto* rect = clock->GetComponent<engine::RectTransform>();
    EXPECT_EQ(clock->GetTransform().Parent(), &Find("GamePanel")->GetTransform());
    EXPECT_EQ(clock->GetTransform().GetSiblingIndex(), StartGameAnimation::CLOCK_SIBLING_INDEX);
    EXPECT_NEAR(rect->AnchoredPosition().x, StartGameAnimation::CLOCK_PLACE.x, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, StartGameAnimation::CLOCK_PLACE.y, 1e-3f);
    EXPECT_NEAR(clock->GetTransform().LocalScale().x, 1, 1e-4f);
  }

  Game::Timer* timer = nullptr;
  engine::GameObject* clock = nullptr;
};

TEST_F(StartOverlayTest, ALaterLevelStartsAtOnceAndSendsTheClockToItsCornerAfterFiveSeconds) {
  Open(4, true);
  EXPECT_EQ(Find("TargetsHint"), nullptr) << "no hint after the first level";
  ASSERT_NE(Find("StartOverlay"), nullptr);
  EXPECT_TRUE(ClockInTheMiddle());
  EXPECT_TRUE(timer->IsActive()) << "the overlay runs the countdown";
  EXPECT_EQ(timer->StartTime(), 49);
  EXPECT_EQ(Find("StartOverlay/Tutorial"), nullptr) << "no steering hint after the first level";

  world.StepSeconds(3.9f);
  EXPECT_TRUE(ClockInTheMiddle());
  world.StepSeconds(1.2f);  // five seconds of countdown, and the clock's trip
  EXPECT_EQ(Find("StartOverlay"), nullptr) << "switched off at the end of its animation";
  ExpectClockInPlace();
  EXPECT_TRUE(timer->IsActive());
  EXPECT_EQ(timer->CurrentTime(), 43);
}

TEST_F(StartOverlayTest, OnTheFirstLevelTheTargetsHintHoldsTheOpeningBack) {
  Open(1, false);
  ASSERT_NE(Find("TargetsHint"), nullptr);
  EXPECT_EQ(Find("StartOverlay"), nullptr);
  EXPECT_FLOAT_EQ(Find("GamePanel")->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
  world.StepSeconds(8);
  EXPECT_FALSE(timer->IsActive()) << "set up and waiting";
  EXPECT_EQ(timer->CurrentTime(), 49);

  TapStart();
  world.StepSeconds(0.5f);
  EXPECT_EQ(Find("TargetsHint"), nullptr);
  EXPECT_FLOAT_EQ(Find("GamePanel")->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
  ASSERT_NE(Find("StartOverlay/Tutorial"), nullptr) << "the steering hint, still small";
  EXPECT_TRUE(timer->IsActive());
  EXPECT_FLOAT_EQ(TutorialScale(), 0);

  // Five seconds without a tap bring the steering hint in; the overlay waits for the tap.
  world.StepSeconds(5.5f);
  EXPECT_NEAR(TutorialScale(), 1, 0.05f);
  EXPECT_TRUE(ClockInTheMiddle());
  world.StepSeconds(3);
  EXPECT_TRUE(ClockInTheMiddle());
  TapAt({270, 700});
  world.StepSeconds(1);
  EXPECT_EQ(Find("StartOverlay"), nullptr);
  ExpectClockInPlace();
}

TEST_F(StartOverlayTest, ATapWithinTheFirstSecondsHidesTheOpeningWithoutTheSteeringHint) {
  Open(1, false);
  TapStart();
  world.StepSeconds(1);
  TapAt({270, 700});
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    largest = std::max(largest, TutorialScale());
    world.Step();
  }
  EXPECT_FLOAT_EQ(largest, 0);
  EXPECT_EQ(Find("StartOverlay"), nullptr);
  ExpectClockInPlace();
  EXPECT_GT(timer->CurrentTime(), 45);
}

}  // namespace

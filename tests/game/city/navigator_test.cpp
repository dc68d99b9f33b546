// The crowd pointers at the edge of the screen, on the crowd tests' street with the real monster
// and real crowds: the five nearest crowds out of view get a pointer, a crowd in view or gone has
// none, and a pointer stands on the frame's ellipse in its crowd's direction.

#include "game/ui/navigator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crowd_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "scenes/city_ui/navigator_prefab.h"

namespace {

using UI::Navigator::GroupNavigator;
using UI::Navigator::Navigator;

class NavigatorTest : public CrowdFixture {
 protected:
  NavigatorTest() {
    // Straight down on the monster, narrow: the street beyond a few metres is out of view.
    engine::GameObject& eye = world.Create("NavigatorCamera");
    camera = &eye.AddComponent<engine::Camera>();
    camera->SetFieldOfView(20);
    engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Interface");
    canvas.GetGameObject().SetActive(false);
    navigator = &Scenes::CityUi::BuildNavigator(engine::ui::RectOf(canvas.GetGameObject()));
    engine::SetFields(*navigator, {{"_camera", *camera}});
    canvas.GetGameObject().SetActive(true);
    MonsterAt({0, 0, 0});
  }

  void Look() {
    const Vector3 at = monster->GetTransform().Position();
    camera->GetTransform().SetPosition(at + Vector3(0, 20, 0));
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    world.Step(1, kFrame);
  }

  // Whether each crowd's pointer is shown, in the order the crowds were made.
  std::vector<bool> Shown(const std::vector<Group*>& crowds) const {
    std::vector<bool> shown;
    for (Group* crowd : crowds) {
      bool on = false;
      for (const Navigator::Entry& entry : navigator->Entries())
        if (entry.group.Get() == crowd) on = entry.element->IsShowed();
      shown.push_back(on);
    }
    return shown;
  }

  engine::Camera* camera = nullptr;
  Navigator* navigator = nullptr;
};

TEST_F(NavigatorTest, TheFiveNearestCrowdsOutOfViewHavePointersAndTheSixthTakesOverWhenNearer) {
  std::vector<Group*> crowds;
  // One in view beside the monster, then out of view ever farther.
  for (const Vector3& at : std::vector<Vector3>{{1.5f, 0, 0},
                                                {8, 0, 0},
                                                {-9, 0, 0},
                                                {0, 0, 10},
                                                {0, 0, -11},
                                                {12, 0, 0},
                                                {-13, 0, 0},
                                                {0, 0, 14}})
    crowds.push_back(&Crowd(at, 2, {1, 1}));
  ASSERT_EQ(navigator->Entries().size(), crowds.size()) << "every crowd registered";
  Look();
  EXPECT_EQ(Shown(crowds), (std::vector<bool>{false, true, true, true, true, true, false, false}));
  EXPECT_EQ(navigator->Entries().front().group.Get(), crowds[0]) << "nearest first";

  // Up the street: the crowd at z 14 is now nearer than the one at z -11, and the crowd that was
  // beside the monster has left the view.
  MonsterAt({0, 0, 4});
  Look();
  EXPECT_EQ(Shown(crowds), (std::vector<bool>{true, true, true, true, false, false, false, true}));

  // A crowd that has gone loses its pointer and leaves the lists the next frame.
  engine::Destroy(crowds[1]->GetGameObject());
  world.Step(1, kFrame);
  world.Step(1, kFrame);
  EXPECT_EQ(navigator->Entries().size(), crowds.size() - 1);
  EXPECT_EQ(world.GetScene().FindObjectsOfType<GroupNavigator>().size(), crowds.size() - 1);
}

TEST_F(NavigatorTest, WithThreeCrowdsOnlyThreePointersShow) {
  std::vector<Group*> crowds;
  for (const Vector3& at : std::vector<Vector3>{{8, 0, 0}, {-9, 0, 0}, {0, 0, 10}})
    crowds.push_back(&Crowd(at, 2, {1, 1}));
  Look();
  EXPECT_EQ(Shown(crowds), (std::vector<bool>{true, true, true}));
}

TEST_F(NavigatorTest, APointerCountsItsCrowdDownAndFadesOutWithItsLastStickman) {
  Group& crowd = Crowd({8, 0, 0}, 2, {1, 1});
  Look();
  world.StepSeconds(0.3f, kFrame);
  GroupNavigator* pointer = navigator->Entries().front().element.Get();
  auto* alpha = pointer->GetGameObject().GetComponent<engine::CanvasGroup>();
  auto* count = pointer->GetGameObject()
                    .GetTransform()
                    .Find("Count")
                    ->GetGameObject()
                    .GetComponent<engine::Text>();
  EXPECT_FLOAT_EQ(alpha->Alpha(), 1) << "faded in";
  EXPECT_EQ(count->GetText(), "2");
  // The monster's body touches them, as the physics step tells it.
  auto touch = [&](Stickmen& stickmen) {
    engine::Collision c;
    c.collider = monster->GetComponent<engine::Collider>();
    c.object = monster;
    c.bodyObject = monster;
    stickmen.OnCollisionEnter(c);
  };
  touch(*Members(crowd).front());
  world.Step(1, kFrame);
  EXPECT_EQ(count->GetText(), "1");
  touch(*Members(crowd).front());
  world.StepSeconds(0.1f, kFrame);
  EXPECT_GT(alpha->Alpha(), 0.2f) << "on its way out";
  EXPECT_LT(alpha->Alpha(), 0.8f);
  world.StepSeconds(0.3f, kFrame);
  EXPECT_TRUE(navigator->Entries().empty()) << "the crowd went with its last stickman";
  EXPECT_TRUE(world.GetScene().FindObjectsOfType<GroupNavigator>().empty());
}

TEST(GroupNavigatorPlace, APointerStandsOnTheFramesEllipseTowardsItsCrowd) {
  struct Case {
    const char* where;
    engine::Vector3 direction;
    engine::Vector2 position;
    float arrow;
  };
  const engine::Vector2 frame{800, 1200};
  for (const Case c : std::vector<Case>{{"ahead", {0, 0, 5}, {0, 600}, 0},
                                        {"to the right", {3, 0, 0}, {400, 0}, -90},
                                        {"behind", {0, 0, -2}, {0, -600}, 180},
                                        {"on top of the monster", {0, 0, 0}, {0, 600}, 0}}) {
    float arrow = 0;
    const engine::Vector2 at = GroupNavigator::EdgePosition(c.direction, frame, &arrow);
    EXPECT_NEAR(at.x, c.position.x, 0.01f) << c.where;
    EXPECT_NEAR(at.y, c.position.y, 0.01f) << c.where;
    EXPECT_NEAR(std::fmod(arrow + 360, 360), std::fmod(c.arrow + 360, 360), 0.01f) << c.where;
  }
}

}  // namespace

// The location strip: the five levels of the current location, and the step to the next level
// along the strip or into a new location.

#include "game/ui/location_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenes/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "interface_fixture.h"
#include "scenes/city_ui/location_bar_widget.h"

namespace {

using UI::LocationBar;

// Runs the location strip without drawing it: a level goes into the save, the strip is built or
// told to move on, and the helpers read back its numbers, picture, fill and banner by object path.
// The strip takes its level from the save, so SetLevel has to come before Open, GoToNextLevel or
// loading a scene. Animations advance only when the world is stepped, which lets a test stop
// halfway through one. The helpers use what Find returns unchecked, except for the pictures, where
// a missing object is an answer.
class LocationBarTest : public InterfaceFixture {
 protected:
  LocationBarTest() { InstallHeadless(); }

  LocationBar& Open(int level) {
    SetLevel(level);
    engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Canvas");
    LocationBar& bar =
        Scenes::CityUi::BuildLocationBar(*canvas.GetComponent<engine::RectTransform>(), 600);
    // One frame lets the strip start up before a test reads it.
    world.Step();
    return bar;
  }

  // Takes an index from zero while the objects are named from one: Label(0) reads Level1/Number.
  std::string Label(int i) {
    return world.GetWorld()
        .Find(("Canvas/LocationBar/Track/Level" + std::to_string(i + 1) + "/Number").c_str())
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  // A picture counts as shown when Find returns it, so this relies on Find passing over inactive
  // objects.
  int ShownPicture() {
    int shown = -1, count = 0;
    for (int i = 0; i < LocationBar::LOCATION_PICTURES; ++i)
      if (world.GetWorld().Find("Canvas/LocationBar/Location" + std::to_string(i + 1))) {
        shown = i;
        ++count;
      }
    // None or several pictures at once both give -1, so a comparison with an index also proves
    // that the other pictures are hidden.
    return count == 1 ? shown : -1;
  }
  float Fill() {
    return world.GetWorld()
        .Find("Canvas/LocationBar/Track/Progress")
        ->GetComponent<engine::Image>()
        ->FillAmount();
  }
  // Gives the text only. Whether the banner can be seen is a matter of its scale, which is checked
  // separately.
  std::string Banner() {
    return world.GetWorld()
        .Find("Canvas/LocationBar/NewLocation")
        ->GetComponent<engine::Text>()
        ->GetText();
  }
};

// Locations hold five levels and the pictures repeat after three. For level 17, (17 - 1) / 5 = 3,
// so the first number is 3 * 5 + 1 = 16, the place is 16 % 5 = 1 and the picture is 3 % 3 = 0.
struct PlaceCase {
  int level;
  int first;    // the number under the first dot
  int place;    // the dot of the level
  int picture;  // the location's picture
};

class LocationPlaces : public LocationBarTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LocationPlaces, ShowTheLocationsLevelsAndPicture) {
  const PlaceCase& c = GetParam();
  LocationBar& bar = Open(c.level);
  for (int i = 0; i < LocationBar::LEVELS_IN_LOCATION; ++i)
    EXPECT_EQ(Label(i), std::to_string(c.first + i));
  EXPECT_EQ(ShownPicture(), c.picture);
  // Compared with the strip's own formula, which the next test checks against the layout.
  EXPECT_FLOAT_EQ(Fill(), bar.GetFillForIndex(c.place));
  EXPECT_EQ(Banner(), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, LocationPlaces,
                         ::testing::Values(PlaceCase{1, 1, 0, 0}, PlaceCase{7, 6, 1, 1},
                                           PlaceCase{15, 11, 4, 2}, PlaceCase{17, 16, 1, 0},
                                           PlaceCase{30, 26, 4, 2}));

TEST_F(LocationBarTest, FillStopsShortOfTheFirstDotsMiddleAndOfTheOtherDotsRightEdge) {
  LocationBar& bar = Open(1);
  auto point = [&](int i) {
    return world.GetWorld()
        .Find(("Canvas/LocationBar/Track/Level" + std::to_string(i + 1)).c_str())
        ->GetComponent<engine::RectTransform>();
  };
  const float width = world.GetWorld()
                          .Find("Canvas/LocationBar/Track")
                          ->GetComponent<engine::RectTransform>()
                          ->Width();
  // x + (width - 20) / 2 is the dot's middle less 10 units. The later dots are filled to 10 units
  // short of their right edge.
  EXPECT_FLOAT_EQ(bar.GetFillForIndex(0),
                  (point(0)->AnchoredPosition().x + (point(0)->Width() - 20) * 0.5f) / width);
  EXPECT_FLOAT_EQ(bar.GetFillForIndex(3),
                  (point(3)->AnchoredPosition().x + point(3)->Width() - 10) / width);
  // Index 5 is one past the last dot and means the whole track, the fill that a finished location
  // ends with.
  EXPECT_FLOAT_EQ(bar.GetFillForIndex(5), 1);
  EXPECT_LT(bar.GetFillForIndex(0), bar.GetFillForIndex(1));
  EXPECT_LT(bar.GetFillForIndex(4), 1);
}

TEST_F(LocationBarTest, TheNextLevelOfTheSameLocationOnlyMovesTheFill) {
  LocationBar& bar = Open(6);
  // The save alone moves nothing. The strip still stands at level 6, the first dot, until it is
  // told to go on.
  SetLevel(7);
  bar.GoToNextLevel();
  EXPECT_TRUE(bar.IsAnimating());
  // Halfway through the run, so the fill must lie strictly between the first two dots. By 1.1 s in
  // total it has arrived.
  world.StepSeconds(0.5f);
  EXPECT_GT(Fill(), bar.GetFillForIndex(0));
  EXPECT_LT(Fill(), bar.GetFillForIndex(1));
  world.StepSeconds(0.6f);
  EXPECT_FALSE(bar.IsAnimating());
  EXPECT_FLOAT_EQ(Fill(), bar.GetFillForIndex(1));
  EXPECT_EQ(Label(0), "6");
  EXPECT_EQ(ShownPicture(), 1);
  EXPECT_EQ(Banner(), "");
}

TEST_F(LocationBarTest, TheFirstLevelOfANewLocationAnnouncesItThenShowsItsLevels) {
  // Level 5 is the last of its location and level 6 opens the next, so this step cannot stay on
  // the same strip.
  LocationBar& bar = Open(5);
  SetLevel(6);
  bar.GoToNextLevel();
  world.StepSeconds(1.1f);
  EXPECT_EQ(Banner(), LocationBar::NEW_LOCATION_TEXT);
  EXPECT_GT(world.GetWorld().Find("Canvas/LocationBar/NewLocation")->GetTransform().LocalScale().x,
            0.85f);
  EXPECT_FLOAT_EQ(Fill(), 1) << "the old location filled to its end";
  EXPECT_EQ(Label(0), "1") << "the old numbers until the new location comes";
  EXPECT_EQ(ShownPicture(), 0);

  // Were this call not dropped, it would start the sequence again and the times below would no
  // longer fit.
  bar.GoToNextLevel();  // dropped while animating
  // 2.6 s in all: the numbers and picture have changed. After 3.7 s the fill rests at the first
  // dot.
  world.StepSeconds(1.5f);
  EXPECT_EQ(Label(0), "6");
  EXPECT_EQ(ShownPicture(), 1);
  world.StepSeconds(1.1f);
  EXPECT_FALSE(bar.IsAnimating());
  EXPECT_FLOAT_EQ(Fill(), bar.GetFillForIndex(0));
  // The end of the animation does not vouch for the banner, so it gets two more seconds to shrink
  // to nothing.
  world.StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(
      world.GetWorld().Find("Canvas/LocationBar/NewLocation")->GetTransform().LocalScale().x, 0)
      << "the banner has gone";
}

TEST_F(LocationBarTest, TheLaboratoryShowsTheCurrentLocationInItsLevelPanel) {
  // Saved before the scene is loaded, so its strip comes up at level 8 with no call from the test.
  SetLevel(8);
  ASSERT_NE(world.GetWorld().Get<engine::SceneManager>()->LoadNow("Labaratory"), nullptr);
  world.Step(2);
  auto* bar = world.GetWorld().FindObjectOfType<LocationBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->CurrentLevel(), 8);
  engine::GameObject* panel = world.GetWorld().Find("LabaratoryCanvas/LevelProgress");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(bar->GetTransform().IsChildOf(panel->GetTransform()));
  std::vector<std::string> numbers;
  // The panel may hold other texts, so only those named Number are kept, in the order they are
  // found. They must read 6 to 10 from left to right.
  for (auto* text : panel->GetComponentsInChildren<engine::Text>())
    if (text->GetGameObject().Name() == "Number") numbers.push_back(text->GetText());
  EXPECT_EQ(numbers, (std::vector<std::string>{"6", "7", "8", "9", "10"}));
}

}  // namespace

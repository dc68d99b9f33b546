// Buttons, switches, sliders, image fills and the floating joystick driven through the real
// input path.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiWorld;

// Screen canvas at 540 x 960: one canvas unit is half a pixel; the centre is (270, 480).
constexpr Vector2 kCentre{270, 480};

class Widgets : public ::testing::Test {
 protected:
  Widgets() : canvas(w.NewCanvas()), root(UiWorld::Root(canvas)) {}
  // Must stay declared before canvas and root: members are built in the order of their
  // declaration, and both references are taken from this world.
  UiWorld w;
  Canvas& canvas;
  RectTransform& root;
};

TEST_F(Widgets, ButtonClicksOnlyOnPressAndReleaseOverItself) {
  Button& left = ui::CreateButton("left", root, {200, 200}, "Go");
  Button& right = ui::CreateButton("right", root, {200, 200}, "");
  left.GetRectTransform()->SetAnchoredPosition({-300, 0});
  right.GetRectTransform()->SetAnchoredPosition({300, 0});
  int leftClicks = 0, rightClicks = 0;
  left.OnClick.Subscribe([&] { ++leftClicks; });
  right.OnClick.Subscribe([&] { ++rightClicks; });
  // Anchored positions are in canvas units and the pointer is in pixels, so 300 units become 150.
  const Vector2 l = kCentre + Vector2(-150, 0), r = kCentre + Vector2(150, 0);

  w.Tap(l);
  EXPECT_EQ(leftClicks, 1) << "the label is not a target, the tap reaches the button";

  w.input.Press(l);
  w.tw.Step();
  EXPECT_TRUE(left.IsPressed());
  w.input.MoveTo(r);
  // Move and release arrive in the same frame, so the release has to be judged at the new position
  // and not where the pointer was a frame earlier.
  w.input.Release();
  w.tw.Step();
  EXPECT_EQ(leftClicks, 1) << "released over another button";
  EXPECT_EQ(rightClicks, 0) << "the press did not start on it";
  EXPECT_FALSE(left.IsPressed());

  left.SetInteractable(false);
  w.Tap(l);
  // Switched back on before the group is switched off, so the second tap is refused by the group
  // alone. The count below covers both taps.
  left.SetInteractable(true);
  CanvasGroup& group = left.GetGameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  w.Tap(l);
  EXPECT_EQ(leftClicks, 1) << "not interactable, by itself or by its group";
  group.SetInteractable(true);
  w.Tap(l);
  EXPECT_EQ(leftClicks, 2);
}

TEST_F(Widgets, AChildImageTapBubblesToItsButtonAndAFadeBlocksIt) {
  Button& button = ui::CreateButton("button", root, {300, 300}, "");
  ui::CreateImage("icon", *button.GetRectTransform(), {100, 100});
  int clicks = 0;
  button.OnClick.Subscribe([&] { ++clicks; });
  w.Tap(kCentre);
  EXPECT_EQ(clicks, 1);

  // A full-screen dimming image on top swallows the tap while its group blocks raycasts.
  Image& fade = ui::CreateImage("fade", root, {0, 0}, {0, 0, 0, 0.5f});
  fade.GetRectTransform()->Stretch();
  // The group is left at its defaults, and blocking raycasts is one of them: the next tap must not
  // reach the button.
  CanvasGroup& g = fade.GetGameObject().AddComponent<CanvasGroup>();
  w.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  g.SetBlocksRaycasts(false);
  w.Tap(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, SwitchFlipsOnClickAndShowsItsMark) {
  Toggle& toggle = ui::CreateToggle("switch", root, {200, 200});
  std::vector<bool> changes;
  toggle.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  ASSERT_NE(toggle.OnGraphic(), nullptr);
  EXPECT_FALSE(toggle.OnGraphic()->GetGameObject().ActiveSelf());
  w.Tap(kCentre);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(toggle.OnGraphic()->GetGameObject().ActiveSelf());
  w.Tap(kCentre);
  toggle.SetIsOn(false);  // no change, no event
  toggle.SetIsOnWithoutNotify(true);
  // The two taps gave these two events. SetIsOn(false) met a switch that was already off, and the
  // silent setter turned it on without reporting it.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, SliderFollowsPressAndDragAlongItsTrack) {
  // 800 units wide = 400 px, from x = 70 to 470 on the screen.
  Slider& slider = ui::CreateSlider("volume", root, {800, 60});
  std::vector<float> values;
  slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
  w.input.Press({170, 480});
  w.tw.Step();
  // The value is the share of the track to the left of the pointer: (170 - 70) / 400 = 0.25.
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  w.input.MoveTo({430, 470});
  w.tw.Step();
  // (430 - 70) / 400 = 0.9; the 10 pixels the pointer moved down have no effect, as only the
  // position along the track counts.
  EXPECT_NEAR(slider.Value(), 0.9f, 1e-4f);
  w.input.MoveTo({600, 480});
  w.tw.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "past the end clamps";
  w.input.MoveTo({20, 700});
  // The move and the release share a frame, and the value must still follow that last move: (20 -
  // 70) / 400 is below zero and clamps to 0.
  w.input.Release();
  w.tw.Step();
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f) << "the drag keeps the slider even off it";
  // One event for each frame that changed the value: 0.25, 0.9, 1 and 0.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(slider.FillRect()->AnchorMax().x, 0.0f);
  slider.SetValue(0.5f);
  // The fill and the handle are placed by their anchors as a share of the track, so the value can
  // be read straight from them.
  EXPECT_EQ(slider.FillRect()->AnchorMax().x, 0.5f);
  EXPECT_EQ(slider.HandleRect()->AnchorMin().x, 0.5f);
}

// Area covered by an image's triangles.
float FilledArea(Image& image) {
  std::vector<UiVertex> v;
  image.Populate(v, {});
  float area = 0;
  // Takes the vertices three at a time as separate triangles; an image with no vertices skips the
  // loop and has area 0.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, but
    // triangles that overlap would be counted twice.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(Widgets, FillsCoverTheirShareOfTheRectangle) {
  Image& image = ui::CreateImage("fill", root, {100, 100});
  image.SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
  };
  // A radial fill sweeps an angle, so on a square its area matches the amount only where the cut
  // is symmetric, as at these quarters and halves. A twelfth of Radial360 from the top would sweep
  // 30 degrees and cover about 722 instead of 833.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.3f}, {Image::FillMethod::Vertical, 1, 0.6f},
      {Image::FillMethod::Radial360, 2, 0.25f}, {Image::FillMethod::Radial360, 0, 0.75f},
      {Image::FillMethod::Radial180, 1, 0.5f},  {Image::FillMethod::Radial90, 3, 0.5f},
      {Image::FillMethod::Radial360, 1, 0.0f},  {Image::FillMethod::Radial360, 1, 1.0f}};
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    EXPECT_NEAR(FilledArea(image), 10000 * c.amount, 1.0f)
        << "method " << static_cast<int>(c.method) << " amount " << c.amount;
  }
  // A clock-like ring from the top, clockwise: a quarter covers the upper-right quadrant.
  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillOrigin(2);
  image.SetFillAmount(0.25f);
  std::vector<UiVertex> v;
  image.Populate(v, {});
  // Positions count from the pivot at the image's centre, so the upper right quadrant is where x
  // and y are both at least 0; the small slack is for rounding.
  for (const UiVertex& p : v) EXPECT_TRUE(p.position.x >= -1e-3f && p.position.y >= -1e-3f);
}

class Joystick : public Widgets {
 protected:
  Joystick() {
    // The lower half of the screen is the joystick's area; the background is 200 units across
    // (100 px, a 50 px radius on the screen).
    Image& area = ui::CreateImage("joystick", root, {0, 0}, Color::Clear());
    area.GetRectTransform()->SetAnchors({0, 0}, {1, 0.5f});
    area.GetRectTransform()->SetSizeDelta({0, 0});
    Image& bg = ui::CreateImage("background", *area.GetRectTransform(), {200, 200});
    // The background and the handle lie over the area, so they must let presses through to the
    // object that carries the joystick.
    bg.SetRaycastTarget(false);
    Image& handle = ui::CreateImage("handle", *bg.GetRectTransform(), {80, 80});
    handle.SetRaycastTarget(false);
    stick = &area.GetGameObject().AddComponent<FloatingJoystick>();
    stick->SetBackground(bg.GetRectTransform());
    stick->SetHandleRect(handle.GetRectTransform());
    stick->SetDeadZone(0.1f);
    // Runs the first frame with the parts and the dead zone already set, so that each test begins
    // with a started joystick whose background is hidden.
    w.tw.Step();
  }
  bool BackgroundShown() const { return stick->Background()->GetGameObject().ActiveSelf(); }
  FloatingJoystick* stick = nullptr;
};

TEST_F(Joystick, AppearsUnderThePointerAndReportsItsDirection) {
  EXPECT_FALSE(BackgroundShown());
  const Vector2 down{150, 200};
  w.input.Press(down);
  w.tw.Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_TRUE(BackgroundShown());
  EXPECT_NEAR(glm::distance(stick->Background()->ScreenPosition(), down), 0, 1e-3f);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0)) << "the dead centre";

  struct Move {
    Vector2 offset;
    Vector2 expected;
  };
  // Expected values are the offset over the 50 pixel radius: 25 gives 0.5, and (30, 40) has length
  // 50 and gives (0.6, 0.8). Longer offsets are cut to length 1, while 3 / 50 = 0.06 falls inside
  // the dead zone of 0.1 and gives 0.
  const Move moves[] = {{{25, 0}, {0.5f, 0}}, {{0, -50}, {0, -1}},
                        {{100, 0}, {1, 0}},   {{30, 40}, {0.6f, 0.8f}},
                        {{3, 0}, {0, 0}},     {{-70.71f, 70.71f}, {-0.7071f, 0.7071f}}};
  for (const Move& m : moves) {
    w.input.MoveTo(down + m.offset);
    w.tw.Step();
    EXPECT_NEAR(stick->Horizontal(), m.expected.x, 1e-3f) << m.offset.x << "," << m.offset.y;
    EXPECT_NEAR(stick->Vertical(), m.expected.y, 1e-3f) << m.offset.x << "," << m.offset.y;
  }
  // The last move was 100 pixels long, twice the radius, but the handle stays 100 canvas units
  // out, which is half of the background's 200.
  EXPECT_NEAR(glm::length(Vector2(stick->HandleRect()->AnchoredPosition())), 100, 1e-2f)
      << "the handle stops at the rim";

  w.input.Release();
  w.tw.Step();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(Joystick, KeysAndScriptedSteeringDriveItAndReleaseLetsGo) {
  w.input.KeyDown(KeyCode::D);
  w.input.KeyDown(KeyCode::W);
  w.tw.Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_TRUE(BackgroundShown());
  // Two keys at once would give (1, 1); the direction is held to length 1, which makes 0.7071 on
  // each axis.
  EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-3f);
  w.input.KeyUp(KeyCode::D);
  w.input.KeyUp(KeyCode::W);
  w.tw.Step();
  EXPECT_FALSE(stick->IsHeld());

  w.input.SetStick({0, -0.5f});
  w.tw.Step();
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-4f);
  w.input.SetStick({0, 0});
  w.tw.Step();
  EXPECT_FALSE(stick->IsHeld());

  // Released by the game while the finger stays down: further drags are ignored.
  w.input.Press({150, 200});
  w.tw.Step();
  stick->Release();
  // 100 pixels to the right would mean full deflection if the joystick still followed this
  // pointer.
  w.input.MoveTo({250, 200});
  w.tw.Step();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  w.input.Release();
  w.tw.Step();
}

}  // namespace
}  // namespace engine

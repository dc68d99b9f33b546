// Anchored layout under the canvas scaler, ray cast order and opacity groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/glyph_atlas.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiWorld;

// One row of the table further down. scale is the expected number of pixels per canvas unit: with
// match 0 it is the width over 1080, with match 1 the height over 1920, so 540 x 960 at match 0
// gives 0.5.
struct ScreenCase {
  Vector2 screen;
  float match;
  float scale;
};

class ScaledLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScaledLayout, AnchorsPlaceElementsOnTheScreen) {
  const ScreenCase& c = GetParam();
  UiWorld w(c.screen);
  Canvas& canvas = w.NewCanvas();
  canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
  RectTransform& root = UiWorld::Root(canvas);

  // 200 x 100 in the top-right corner, 50 units in from both edges.
  RectTransform& corner = ui::CreateElement("corner", root, {200, 100}, {-50, -50});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  // A bar stretched across the bottom, 40 units in from the sides, 120 high.
  RectTransform& bar = ui::CreateElement("bar", root, {-80, 120});
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  RectTransform& child = ui::CreateElement("child", bar, {10, 10});
  child.SetAnchors({0, 0.5f}, {0, 0.5f});
  w.tw.Step();

  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  // The canvas size in units: 540 x 960 at 0.5 gives 1080 x 1920, and the tablet matched by height
  // gives 1440 x 1920.
  const Vector2 size = c.screen / c.scale;
  EXPECT_NEAR(root.Width(), size.x, 1e-2f);
  // The checks count on index 0 being the lower left corner, 1 the upper left and 2 the upper
  // right, in screen pixels.
  Vector3 k[4];
  corner.GetWorldCorners(k);
  EXPECT_NEAR(k[2].x, c.screen.x - 50 * c.scale, 1e-2f);
  EXPECT_NEAR(k[2].y, c.screen.y - 50 * c.scale, 1e-2f);
  // The left edge lies the 50 unit inset plus the 200 unit width away from the right side; on the
  // phone that is 540 - 250 * 0.5 = 415.
  EXPECT_NEAR(k[0].x, c.screen.x - 250 * c.scale, 1e-2f);
  // Where the anchors lie apart, the size delta is added to the distance between them: 1080 - 80 =
  // 1000 units on the phone. The centred pivot splits the gap into 40 on either side.
  EXPECT_NEAR(bar.Width(), size.x - 80, 1e-2f);
  bar.GetWorldCorners(k);
  EXPECT_NEAR(k[0].x, 40 * c.scale, 1e-2f);
  EXPECT_NEAR(k[1].y, 120 * c.scale, 1e-2f);
  EXPECT_NEAR(child.ScreenPosition().x, 40 * c.scale, 1e-2f);
  EXPECT_NEAR(child.ScreenPosition().y, 60 * c.scale, 1e-2f);

  // Resizing the parent moves what hangs on its anchors at once.
  bar.SetSizeDelta({-80, 200});
  // The bar's pivot is on its bottom edge, so the extra 80 units go upwards and its middle, where
  // the child hangs, rises from 60 to 100. No frame is stepped in between.
  EXPECT_NEAR(child.ScreenPosition().y, 100 * c.scale, 1e-2f);
}

// The tablet appears twice with only match changed, so its two scales, about 1.067 and 1.422,
// differ through that setting alone.
INSTANTIATE_TEST_SUITE_P(
    TwoScreens, ScaledLayout,
    ::testing::Values(ScreenCase{{540, 960}, 0, 0.5f},                 // phone, by width
                      ScreenCase{{1536, 2048}, 1, 2048.0f / 1920.0f},  // tablet, by height
                      ScreenCase{{1536, 2048}, 0, 1536.0f / 1080.0f}));

// Keeps the width as it was during Start, so that a test can tell afterwards whether the layout
// was already valid at that moment.
struct ReadsSizeOnStart : Component {
  float width = 0;
  void Start() override { width = GetComponent<RectTransform>()->Width(); }
};

TEST(UiLayout, StartSeesTheScreensLayout) {
  UiWorld w;
  RectTransform& frame = ui::CreateElement("frame", UiWorld::Root(w.NewCanvas()), {0, 0});
  frame.Stretch();
  ReadsSizeOnStart& reader = frame.GetGameObject().AddComponent<ReadsSizeOnStart>();
  w.tw.Step();
  // A stretched frame with no size delta is as wide as the canvas, 540 / 0.5 = 1080 units. Start
  // runs within the first step, so the canvas scale must be settled before it.
  EXPECT_FLOAT_EQ(reader.width, 1080);
}

// A chain of panels, each stretched inside its parent 10 units in from every edge.
std::vector<RectTransform*> Nest(RectTransform& top, int depth) {
  // The chain begins with top itself, so a depth of 6 adds five panels and the innermost is 5 * 20
  // = 100 units narrower than top.
  std::vector<RectTransform*> chain{&top};
  for (int i = 1; i < depth; ++i) {
    RectTransform& panel = ui::CreateElement("panel", *chain.back());
    panel.Stretch();
    // Offsets run from the anchors to the rectangle's own corners, so the lower left one needs
    // positive values and the upper right one negative values to move inwards.
    panel.SetOffsetMin({10, 10});
    panel.SetOffsetMax({-10, -10});
    chain.push_back(&panel);
  }
  return chain;
}

TEST(UiLayout, AResizedParentMovesAndSizesEverythingBelowIt) {
  UiWorld w;
  RectTransform& top = ui::CreateElement("top", UiWorld::Root(w.NewCanvas()), {400, 600});
  const std::vector<RectTransform*> chain = Nest(top, 6);
  RectTransform& pin = ui::CreateElement("pin", *chain.back(), {4, 4});
  pin.SetAnchors({1, 1}, {1, 1});
  w.tw.Step();
  // The canvas is 1080 x 1920 units at half a pixel each; the top panel sits in its middle.
  EXPECT_FLOAT_EQ(chain.back()->Width(), 400 - 100);
  // The pin sits on the innermost panel's upper right corner: half of top's 400 less five insets
  // of 10 is 150 units, or 75 pixels right of the centre at 270.
  EXPECT_NEAR(pin.ScreenPosition().x, 270 + (200 - 50) * 0.5f, 1e-3f);

  top.SetSizeDelta({600, 600});
  EXPECT_FLOAT_EQ(chain.back()->Width(), 600 - 100) << "sizes below follow at once";
  EXPECT_NEAR(pin.ScreenPosition().x, 270 + (300 - 50) * 0.5f, 1e-3f) << "and so do places";
  // Only the right inset of this panel grows, from 10 to 60, so the panels below it lose 50 units
  // of width while their left edges stay put.
  chain[2]->SetOffsetMax({-60, -10});
  EXPECT_FLOAT_EQ(chain.back()->Width(), 600 - 150) << "from a panel half way down too";
  w.tw.Step();
  // The right insets now add up to 10 + 60 + 10 + 10 + 10 = 100, which puts the pin at 370. The
  // step before this check shows that a regular frame arrives at the same place as the immediate
  // update.
  EXPECT_NEAR(pin.ScreenPosition().x, 270 + (300 - 100) * 0.5f, 1e-3f) << "and they stay";

  // The screen turns: the canvas and everything stretched in it follow on the next frame.
  RectTransform& frame = ui::CreateElement("frame", UiWorld::Root(*top.GetCanvas()), {0, 0});
  frame.Stretch();
  RectTransform& corner = ui::CreateElement("corner", frame, {10, 10});
  corner.SetAnchors({1, 1}, {1, 1});
  HeadlessBackendOf(w.tw.GetWorld())->SetSurfaceSize({960, 540});
  w.tw.Step();
  // The new scale is 960 / 1080, so the width stays at 1080 units and the height in units drops
  // from 1920 to 607.5.
  EXPECT_NEAR(frame.Width(), 1080, 1e-2f) << "matched by width";
  EXPECT_NEAR(corner.ScreenPosition().x, 960, 1e-2f);
  EXPECT_NEAR(corner.ScreenPosition().y, 540, 1e-2f);
}

TEST(UiLayout, AnElementMovedUnderAnotherRectangleIsLaidOutInItAtOnce) {
  UiWorld w;
  RectTransform& root = UiWorld::Root(w.NewCanvas());
  RectTransform& left = ui::CreateElement("left", root, {200, 200}, {-300, 0});
  RectTransform& right = ui::CreateElement("right", root, {400, 100}, {300, 0});
  RectTransform& card = ui::CreateElement("card", left, {0, 0});
  card.Stretch();
  RectTransform& badge = ui::CreateElement("badge", card, {20, 20});
  badge.SetAnchors({0, 0}, {0, 0});
  w.tw.Step();
  EXPECT_FLOAT_EQ(card.Width(), 200);

  card.GetTransform().SetParent(&right.GetTransform());
  EXPECT_FLOAT_EQ(card.Width(), 400) << "stretched over its new parent";
  EXPECT_NEAR(card.ScreenPosition().x, 270 + 300 * 0.5f, 1e-3f);
  // The badge is a child of the moved card, so the change has to reach it too. The card's centre
  // is 300 units right of the canvas centre and its left edge 200 back from there, which leaves
  // 100 units, or x = 320.
  EXPECT_NEAR(badge.ScreenPosition().x, 270 + 100 * 0.5f, 1e-3f) << "its lower left corner";
  EXPECT_NEAR(badge.ScreenPosition().y, 480 - 50 * 0.5f, 1e-3f);

  // A parent that only now becomes a rectangle takes in what hangs below it.
  GameObject& holder = w.tw.Create("holder", &root.GetTransform());
  // Passing false keeps the card's own values instead of its place on screen, so its zero size
  // delta is still there for the checks that follow.
  card.GetTransform().SetParent(&holder.GetTransform(), false);
  EXPECT_FLOAT_EQ(card.Width(), 0) << "no rectangle above: its size delta alone";
  RectTransform& made = holder.AddComponent<RectTransform>();
  EXPECT_FLOAT_EQ(card.Width(), 100) << "the default 100 x 100";
  EXPECT_NEAR(badge.ScreenPosition().x, 270 - 50 * 0.5f, 1e-3f);
  // And one that stops being one lets go of it.
  Destroy(made);
  // No step comes after Destroy, so the removal must count at once. With no width left, the card's
  // lower left corner falls on the holder's position and the badge with it.
  EXPECT_FLOAT_EQ(card.Width(), 0);
  EXPECT_NEAR(badge.ScreenPosition().x, 270, 1e-3f);
}

// An element handed to another parent either keeps its place on screen (its anchored position
// and scale change to match) or keeps its values and is laid out in the new parent.
TEST(UiLayout, SetParentKeepsThePlaceOnScreenOrTheValues) {
  UiWorld w;
  RectTransform& root = UiWorld::Root(w.NewCanvas());
  RectTransform& corner = ui::CreateElement("corner", root, {300, 200}, {40, -60});
  corner.SetAnchors({0, 1}, {0, 1});
  corner.SetPivot({0, 1});
  RectTransform& middle = ui::CreateElement("middle", root, {0, 0}, {100, 50});
  // The scale makes keeping the place harder: the clock's position and its scale both have to be
  // divided by 2 when it moves under this parent.
  middle.GetTransform().SetLocalScale(Vector3(2));
  RectTransform& clock = ui::CreateElement("clock", corner, {80, 80}, {150, -100});
  w.tw.Step();
  const Vector2 before = clock.ScreenPosition();

  clock.SetParent(middle, true);
  w.tw.Step();
  EXPECT_NEAR(clock.ScreenPosition().x, before.x, 1e-2f);
  EXPECT_NEAR(clock.ScreenPosition().y, before.y, 1e-2f);
  // Half the scale under a parent of scale 2 leaves the clock as large as before. Its anchored
  // position becomes (-150, 325): it lies 300 units left of and 650 above the middle element, each
  // halved.
  EXPECT_NEAR(clock.GetTransform().LocalScale().x, 0.5f, 1e-4f);
  EXPECT_EQ(&clock.GetTransform().Parent()->GetGameObject(), &middle.GetGameObject());

  // Back without keeping the place: the values it had in the middle now count from the corner's
  // centre.
  const Vector2 inMiddle = clock.AnchoredPosition();
  clock.SetParent(corner, false);
  w.tw.Step();
  EXPECT_EQ(clock.AnchoredPosition(), inMiddle);
  // Local positions count from the parent's pivot, here the corner's upper left, while the clock
  // is anchored to the centre. The 150 and -100 are therefore half of the corner's 300 x 200, not
  // the offset the clock was created with.
  EXPECT_NEAR(clock.GetTransform().LocalPosition().x, 150 + inMiddle.x, 1e-3f);
  EXPECT_NEAR(clock.GetTransform().LocalPosition().y, -100 + inMiddle.y, 1e-3f);
  // The scale is one of the values kept, so the clock now shows at half its first size under the
  // unscaled corner.
  EXPECT_NEAR(clock.GetTransform().LocalScale().x, 0.5f, 1e-4f);
}

TEST(UiRaycast, TopmostFirstAcrossCanvasesAndGroups) {
  UiWorld w;
  Canvas& back = w.NewCanvas("back");
  Canvas& front = w.NewCanvas("front");
  front.SetSortingOrder(5);
  Image& panel = ui::CreateImage("panel", UiWorld::Root(back), {400, 400});
  Image& icon = ui::CreateImage("icon", *panel.GetRectTransform(), {100, 100});
  Image& later = ui::CreateImage("later sibling", UiWorld::Root(back), {300, 300});
  Image& deco = ui::CreateImage("decoration", UiWorld::Root(back), {300, 300});
  deco.SetRaycastTarget(false);
  Image& cover = ui::CreateImage("cover", UiWorld::Root(front), {50, 50});

  auto names = [&](Vector2 p) {
    std::vector<std::string> out;
    for (const UiRaycastResult& r : w.ui.RaycastAll(p))
      out.push_back(r.element->GetGameObject().Name());
    return out;
  };
  const Vector2 centre{270, 480};
  using V = std::vector<std::string>;
  // The higher sorting order comes first, then the back canvas in reverse drawing order: a later
  // sibling lies over an earlier one and a child over its parent. The decoration covers this point
  // too but is no raycast target.
  EXPECT_EQ(names(centre), (V{"cover", "later sibling", "icon", "panel"}));
  EXPECT_EQ(w.ui.RaycastAll(centre).front().canvas, &front);
  // 90 pixels are 180 units, beyond the 150 the later sibling reaches from the centre but within
  // the panel's 200.
  EXPECT_EQ(names({270 + 90, 480}), (V{"panel"}))
      << "outside the smaller ones (canvas units are half pixels)";
  EXPECT_TRUE(names({5, 5}).empty());

  // A group that does not block lets taps through to what lies under it.
  CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
  // The group sits on the panel but also covers the icon below it, so both drop out of the result.
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(names(centre), (V{"cover", "later sibling"}));
  group.SetBlocksRaycasts(true);
  group.SetAlpha(0);
  EXPECT_EQ(names(centre).size(), 4u) << "an invisible group still blocks";
  (void)icon;
  (void)later;
  (void)cover;
}

TEST(UiRaycast, WorldCanvasesAreHitButAreNotScreenInterface) {
  UiWorld w;
  GameObject& camObj = w.tw.Create("Camera");
  camObj.SetTag(Camera::kMainCameraTag);
  camObj.AddComponent<Camera>();
  // The board stays at the origin, so this puts the camera the 10 units away that the hit distance
  // is checked against.
  camObj.GetTransform().SetPosition({0, 0, -10});
  Canvas& board = ui::CreateCanvas(w.tw.GetScene(), "board", RenderMode::WorldSpace);
  UiWorld::Root(board).SetSizeDelta({400, 200});
  // Turns the 400 x 200 canvas units into 4 x 2 world units.
  board.GetTransform().SetLocalScale(Vector3(0.01f));
  ui::CreateImage("sign", UiWorld::Root(board), {400, 200});
  w.tw.Step();

  const std::vector<UiRaycastResult> hits = w.ui.RaycastAll({270, 480});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].element->GetGameObject().Name(), "sign");
  EXPECT_NEAR(hits[0].distance, 10, 1e-3f);
  EXPECT_FALSE(w.ui.IsOverScreenInterface({270, 480}));
  EXPECT_TRUE(w.ui.RaycastAll({20, 480}).empty()) << "the 4 x 2 unit board does not reach the edge";

  // A screen canvas at the same point turns the answer to true, so the false before it was due to
  // the kind of canvas and not to a missed hit.
  ui::CreateImage("hud", UiWorld::Root(w.NewCanvas()), {100, 100});
  EXPECT_TRUE(w.ui.IsOverScreenInterface({270, 480}));
}

TEST(UiDraw, CanvasesBecomeOverlayTrianglesWithGroupAlpha) {
  UiWorld w;
  Canvas& canvas = w.NewCanvas();
  Image& a = ui::CreateImage("a", UiWorld::Root(canvas), {100, 100}, {1, 0, 0, 1});
  Image& b = ui::CreateImage("b", UiWorld::Root(canvas), {100, 100}, {0, 1, 0, 1});
  b.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& hidden = ui::CreateImage("hidden", UiWorld::Root(canvas), {100, 100});
  hidden.GetGameObject().SetActive(false);
  (void)a;
  RenderFrame frame;
  w.render.BuildFrame(frame);
  ASSERT_EQ(frame.overlay.size(), 1u) << "untextured images batch into one draw";
  // Two triangles of three vertices for each of the two visible images; the inactive one would
  // have made it 18.
  EXPECT_EQ(frame.overlay[0].vertices.count, 12u);
  EXPECT_EQ(frame.vertices[0].color, Color(1, 0, 0, 1));
  // Vertex 6 is the first one of b, drawn after a. The group's 0.5 is multiplied into the image's
  // own alpha of 1.
  EXPECT_FLOAT_EQ(frame.vertices[6].color.a, 0.5f);
  EXPECT_NEAR(frame.vertices[0].position.x, 270 - 25, 1e-3f) << "screen pixels";
}

// The fixed-pitch face with a solid box for every glyph, so that text leaves quads behind.
struct BoxFont : FixedPitchFont {
  // Spaces and characters the base class does not know return false and leave no quad. The box
  // measures are written after the call to Glyph, which is handed info as well, so they are what
  // remains: at size 40 a box of 20 x 20 with 400 bytes of full coverage.
  bool Rasterize(char32_t c, int px, FontStyle style, GlyphInfo& info,
                 std::vector<std::uint8_t>& coverage) override {
    if (!Glyph(c, px, style, info) || c == U' ') return false;
    info.width = px / 2;
    info.height = px / 2;
    info.top = info.height;
    coverage.assign(static_cast<std::size_t>(info.width * info.height), 255);
    return true;
  }
};

TEST(UiDraw, TextIsLaidOutAgainWhenItsTextSizeOrRectangleChanges) {
  UiWorld w;
  Text& label = ui::CreateText("label", UiWorld::Root(w.NewCanvas()), {400, 400}, "ab", 40,
                               TextAnchor::UpperLeft);
  BoxFont font;
  GlyphAtlas atlas(font);
  struct Drawn {
    std::size_t glyphs;
    float width, lowest;
  };
  // Fills a new vector on each call and measures it: six vertices make a glyph, the width runs
  // from the leftmost to the rightmost vertex and lowest is the smallest y. The extremes start far
  // outside, so empty output would give a negative width.
  auto draw = [&] {
    std::vector<UiVertex> out;
    label.Populate(out, {1, &atlas});
    Drawn d{out.size() / 6, 0, 1e9f};
    float left = 1e9f, right = -1e9f;
    for (const UiVertex& v : out) {
      left = std::min(left, v.position.x);
      right = std::max(right, v.position.x);
      d.lowest = std::min(d.lowest, v.position.y);
    }
    d.width = right - left;
    return d;
  };
  EXPECT_EQ(draw().glyphs, 2u);
  EXPECT_EQ(draw().glyphs, 2u) << "the same again";

  label.SetText("abc");
  const Drawn three = draw();
  EXPECT_EQ(three.glyphs, 3u);
  label.SetFontSize(80);
  EXPECT_GT(draw().width, three.width * 1.5f) << "a bigger size";
  label.SetFontSize(40);
  label.SetText("abc abc abc abc");
  const Drawn oneLine = draw();
  // Four words of three letters; the three spaces take up room but leave no quads.
  EXPECT_EQ(oneLine.glyphs, 12u);
  label.GetRectTransform()->SetSizeDelta({100, 400});
  // Y grows upwards and the text hangs from the top edge, so added lines push the smallest y down.
  // The height stays at 400, which leaves the width as the only change.
  EXPECT_LT(draw().lowest, oneLine.lowest - 10) << "a narrower rectangle wraps it";
}

// A phone's notch and rounded corners: screen canvases are laid in what they leave, so a bar at
// the top stops under the notch and a full-screen panel fills only the safe part; a wrong inset
// cannot squeeze the interface away.
TEST(SafeArea, ScreenCanvasesKeepInsideTheUncoveredPartOfTheScreen) {
  testing::UiWorld w;
  Canvas& canvas = w.NewCanvas();
  RectTransform& root = testing::UiWorld::Root(canvas);
  Image& bar = ui::CreateImage("top bar", root, {0, 100});
  bar.GetRectTransform()->SetAnchors({0, 1}, {1, 1});
  bar.GetRectTransform()->SetPivot({0.5f, 1});
  bar.GetRectTransform()->SetAnchoredPosition({0, 0});
  Image& full = ui::CreateImage("panel", root, {0, 0});
  full.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
  full.GetRectTransform()->SetSizeDelta({0, 0});
  auto corners = [](Image& image) {
    Vector3 c[4];
    image.GetRectTransform()->GetWorldCorners(c);
    return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };

  // The expected rectangles show the order of the insets as top, right, bottom, left: {90, 0, 40,
  // 0} leaves 960 - 130 = 830 of height above y = 40, and {0, 30, 0, 60} leaves 540 - 90 = 450 of
  // width from x = 60.
  struct Case {
    const char* what;
    SafeAreaInsets insets;
    Rect safe;  // pixels, origin at the bottom left
  };
  // The last row's inset is cut to 0.4 * 960 = 384 pixels, which leaves 576. The rows share one
  // world, so each one also has to replace the insets of the row before.
  for (const Case& c :
       {Case{"no notch", {}, {0, 0, 540, 960}},
        Case{"notch and home bar", {90, 0, 40, 0}, {0, 40, 540, 830}},
        Case{"landscape-like sides", {0, 30, 0, 60}, {60, 0, 450, 960}},
        Case{"absurd insets are held to 40 %", {5000, 0, 0, 0}, {0, 0, 540, 576}}}) {
    SCOPED_TRACE(c.what);
    w.render.SetSafeAreaInsets(c.insets);
    w.tw.Step();
    const Rect panel = corners(full), top = corners(bar);
    EXPECT_NEAR(panel.x, c.safe.x, 0.01f);
    EXPECT_NEAR(panel.y, c.safe.y, 0.01f);
    EXPECT_NEAR(panel.width, c.safe.width, 0.01f);
    EXPECT_NEAR(panel.height, c.safe.height, 0.01f);
    EXPECT_NEAR(top.y + top.height, c.safe.y + c.safe.height, 0.01f)
        << "the bar is under the notch";
    EXPECT_NEAR(top.width, c.safe.width, 0.01f);
  }
}

}  // namespace
}  // namespace engine

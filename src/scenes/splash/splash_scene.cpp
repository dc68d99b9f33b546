/*
 * Builds the splash scene in code from flat coloured rectangles, discs and text, without a scene
 * file. BuildSplash makes the camera and a canvas, lets the helpers add sky, monster, skyline and
 * title in that order, and lays a flash over them. Creation order is the layering: what is made
 * later is drawn over what came before. The helpers return the elements that are to move, and
 * BuildSplash hands them to SplashIntro in one Setup call at the end, once everything exists.
 * Sizes and positions are in units of a 1080 by 1920 screen.
 */
#include "scenes/splash/splash_scene.h"

#include <cstdint>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_factory.h"
#include "game/splash/splash_cat_scene.h"
#include "game/splash/splash_intro.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

const Color kNight{0.05f, 0.03f, 0.12f, 1};
// Used twice: for the backdrop and for the disc that cuts the moon into a crescent. Both have to
// keep the same colour, or the cut shows up as a disc of its own.
const Color kSky{0.09f, 0.05f, 0.20f, 1};
const Color kHaze{0.17f, 0.08f, 0.28f, 1};
const Color kGlow{0.30f, 0.11f, 0.33f, 1};
const Color kStar{1.0f, 0.96f, 0.85f, 1};
const Color kMoon{0.98f, 0.93f, 0.72f, 1};
const Color kBuilding{0.07f, 0.07f, 0.17f, 1};
const Color kWindowLit{0.98f, 0.84f, 0.36f, 1};
const Color kWindowDark{0.12f, 0.12f, 0.26f, 1};
const Color kGround{0.04f, 0.03f, 0.09f, 1};
const Color kSkin{0.40f, 0.80f, 0.28f, 1};
const Color kSkinDark{0.28f, 0.62f, 0.20f, 1};
const Color kBelly{0.62f, 0.90f, 0.42f, 1};
const Color kBone{0.96f, 0.91f, 0.76f, 1};
const Color kEye{1.0f, 0.90f, 0.18f, 1};
const Color kPupil{0.55f, 0.05f, 0.05f, 1};
const Color kMouth{0.18f, 0.04f, 0.10f, 1};
const Color kTitle{0.62f, 0.95f, 0.30f, 1};
const Color kTagline{0.98f, 0.78f, 0.18f, 1};

// A small fixed sequence so the sky and the windows look the same at every start.
class Scatter {
 public:
  // Returns the next number from 0 up to but not including 1. The state wraps modulo 2^32, which
  // is well defined for unsigned integers.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result cannot round
    // up to 1. A shifted state of 8388608, for example, gives 0.5.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  // Each Scatter starts from this same value, so the stars and the windows draw from the same
  // sequence. Changing it rearranges both.
  std::uint32_t state_ = 20240501u;
};

// The round sprite is cut from the shared strip of shapes on the first call and kept in a static,
// so all round shapes use one sprite.
engine::SpritePtr Disc() {
  static engine::SpritePtr disc = [] {
    const engine::TexturePtr& strip = engine::builtin_textures::BillboardShapes();
    const engine::Rect uv =
        engine::builtin_textures::BillboardShapeUv(engine::BillboardShape::Disc);
    // The shape's place is given as fractions of the strip, while the sprite wants pixels. On a
    // strip 256 wide, a uv.x of 0.25 becomes pixel 64.
    const float w = static_cast<float>(strip->Width()), h = static_cast<float>(strip->Height());
    return std::make_shared<engine::Sprite>(
        strip, engine::Rect{uv.x * w, uv.y * h, uv.width * w, uv.height * h});
  }();
  return disc;
}

// Makes one decorative piece, ignoring touches, at an offset within its parent. The image is
// returned so that the caller can still turn or fade it; without `round` no sprite is set here.
Image& Shape(const char* name, RectTransform& parent, const Vector2& size, const Color& color,
             const Vector2& position, bool round = false) {
  Image& image = engine::ui::CreateImage(name, parent, size, color);
  image.SetRaycastTarget(false);
  if (round) image.SetSprite(Disc());
  engine::ui::RectOf(image.GetGameObject()).SetAnchoredPosition(position);
  return image;
}

// A strip along the parent's bottom edge. The anchors span the full width and the pivot is at the
// bottom, so it grows upwards from the edge.
Image& Band(const char* name, RectTransform& parent, float height, const Color& color) {
  Image& band = engine::ui::CreateImage(name, parent, {0, height}, color);
  band.SetRaycastTarget(false);
  RectTransform& rect = engine::ui::RectOf(band.GetGameObject());
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  // The width is added to the anchor span, so 0 means exactly as wide as the parent on any screen.
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  return band;
}

void BuildSky(RectTransform& canvas) {
  Image& sky = engine::ui::CreateImage("Sky", canvas, {1080, 1920}, kSky);
  sky.SetRaycastTarget(false);
  engine::ui::RectOf(sky.GetGameObject()).Stretch();
  // The taller haze goes first and the glow covers its lower part: glow up to 620, haze from there
  // to 1050, plain sky above.
  Band("Haze", canvas, 1050, kHaze);
  Band("Glow", canvas, 620, kGlow);

  RectTransform& stars = engine::ui::CreateElement("Stars", canvas, {1080, 1920});
  Scatter scatter;
  for (int i = 0; i < 34; ++i) {
    // Each star takes four numbers in a fixed order: x, y, size, alpha. Adding or removing a draw
    // shifts every later star. Here x runs from -520 to 520, and a draw of 0.5 gives 0.
    const float x = -520 + 1040 * scatter.Next();
    const float y = -40 + 960 * scatter.Next();
    const float size = 6 + 10 * scatter.Next();
    Image& star = Shape("Star", stars, {size, size}, kStar, {x, y}, true);
    star.SetAlpha(0.45f + 0.55f * scatter.Next());
  }
  Shape("Moon", canvas, {250, 250}, kMoon, {-300, 120}, true);
  // A bite of the night makes it a crescent; the glow goes over both.
  Shape("MoonShadow", canvas, {215, 215}, kSky, {-245, 160}, true);
  // Shares the moon's centre but is wider, 430 against 250, and at a tenth of full opacity reads
  // as a halo.
  Image& halo = Shape("MoonGlow", canvas, {430, 430}, kMoon, {-300, 120}, true);
  halo.SetAlpha(0.10f);
}

// What the intro needs from the monster. The pointers do not own the elements, which belong to the
// scene.
struct MonsterParts {
  RectTransform* monster = nullptr;
  RectTransform* arm = nullptr;
  std::vector<engine::Handle<engine::Graphic>> eyes;
};

MonsterParts BuildMonster(RectTransform& canvas) {
  MonsterParts parts;
  RectTransform& monster = engine::ui::CreateElement("Monster", canvas, {640, 980}, {70, -330});
  parts.monster = &monster;

  // The claw arm sits behind the body and swings about its shoulder.
  RectTransform& arm = engine::ui::CreateElement("Arm", monster, {130, 520}, {250, -40});
  // Puts the turning point 6% up the arm, about 31 of its 520 units above the lower end, which
  // makes that end the shoulder.
  arm.SetPivot({0.5f, 0.06f});
  // Set again after the pivot, so that these coordinates place the shoulder and not the arm's
  // middle.
  arm.SetAnchoredPosition({250, -40});
  Image& upper = Shape("Limb", arm, {130, 520}, kSkinDark, {0, 0});
  engine::ui::RectOf(upper.GetGameObject()).Stretch();
  // Three claws at x -40, 0 and 40, turned by 14, 0 and -14 degrees, so they fan out from the
  // limb's tip.
  for (int i = -1; i <= 1; ++i) {
    Image& claw = Shape("Claw", arm, {30, 120}, kBone, {i * 40.0f, 300});
    claw.GetTransform().SetLocalEulerAngles({0, 0, -i * 14.0f});
  }
  parts.arm = &arm;

  Shape("Body", monster, {540, 640}, kSkin, {0, -200});
  Shape("Belly", monster, {330, 460}, kBelly, {0, -260});
  Shape("Shoulders", monster, {600, 200}, kSkin, {0, 60}, true);
  for (int side : {-1, 1}) {
    Image& horn = Shape("Horn", monster, {64, 150}, kBone, {side * 165.0f, 360});
    horn.GetTransform().SetLocalEulerAngles({0, 0, -side * 32.0f});
  }
  Shape("Head", monster, {470, 470}, kSkin, {0, 170}, true);
  Shape("Brow", monster, {360, 60}, kSkinDark, {0, 275});
  for (int side : {-1, 1}) {
    // The eye comes before its pupil so that the pupil lies on top. Both go into the list, four
    // entries in all, so that they can be treated together.
    Image& eye = Shape("Eye", monster, {120, 120}, kEye, {side * 95.0f, 205}, true);
    Image& pupil = Shape("Pupil", monster, {26, 84}, kPupil, {side * 95.0f, 205});
    parts.eyes.emplace_back(&eye);
    parts.eyes.emplace_back(&pupil);
  }
  RectTransform& mouth =
      engine::ui::RectOf(Shape("Mouth", monster, {280, 80}, kMouth, {0, 60}).GetGameObject());
  // Teeth at -112, -56, 0, 56 and 112 stay inside the 280-wide mouth. At y 22 and 36 high, their
  // tops reach 40, the mouth's upper edge.
  for (int i = 0; i < 5; ++i) Shape("Tooth", mouth, {34, 36}, kBone, {-112 + i * 56.0f, 22});
  return parts;
}

struct SkylineParts {
  RectTransform* skyline = nullptr;
  std::vector<engine::Handle<RectTransform>> knocked;
};

// Builds the buildings under one bottom-anchored element, so the skyline can move as a whole, and
// collects those marked as knocked.
SkylineParts BuildSkyline(RectTransform& canvas) {
  SkylineParts parts;
  RectTransform& skyline = engine::ui::CreateElement("Skyline", canvas, {0, 760});
  skyline.SetAnchors({0, 0}, {1, 0});
  skyline.SetPivot({0.5f, 0});
  skyline.SetSizeDelta({0, 760});
  skyline.SetAnchoredPosition({0, 0});
  parts.skyline = &skyline;

  struct Block {
    float x, width, height;
    bool knocked;
  };
  // Across the 1080 units of the screen, left to right; the two on the claw's side fall.
  const Block blocks[] = {{-470, 170, 470, false}, {-320, 140, 640, false}, {-180, 170, 400, false},
                          {-20, 150, 330, false},  {130, 170, 450, false},  {290, 150, 590, true},
                          {440, 190, 500, true}};
  Scatter scatter;
  for (const Block& b : blocks) {
    Image& body = engine::ui::CreateImage("Building", skyline, {b.width, b.height}, kBuilding);
    body.SetRaycastTarget(false);
    RectTransform& rect = engine::ui::RectOf(body.GetGameObject());
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot at the foot, turning a building tips it over its base.
    rect.SetPivot({0.5f, 0});
    // The foot is at 60 and the ground strip is 80 high, so the ground hides the lowest 20 units.
    rect.SetAnchoredPosition({b.x, 60});
    // Windows in a grid, some lit.
    const int columns = static_cast<int>((b.width - 30) / 44);
    // The casts round down, so only whole windows are placed. A block of 170 by 470 gets 140 / 44
    // = 3 columns and 420 / 62 = 6 rows.
    const int rows = static_cast<int>((b.height - 50) / 62);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // One draw per window, so resizing a building changes which windows are lit in those after
        // it.
        const bool lit = scatter.Next() < 0.45f;
        // Columns are centred: three of them stand at -44, 0 and 44. Rows go down from 40 below
        // the roof; for a height of 470 they start at 195, then 133.
        Image& window = Shape("Window", rect, {24, 32}, lit ? kWindowLit : kWindowDark,
                              {(c - (columns - 1) / 2.0f) * 44, b.height / 2 - 40 - r * 62.0f});
        window.SetAlpha(lit ? 0.95f : 1.0f);
      }
    if (b.knocked) parts.knocked.emplace_back(&rect);
  }
  Band("Ground", skyline, 80, kGround);
  return parts;
}

// Returns the title and passes the tagline out through the reference. The tagline hangs on the
// canvas and not on the title, so the two can move separately.
RectTransform& BuildTitle(RectTransform& canvas, engine::Text*& tagline) {
  RectTransform& title = engine::ui::CreateElement("Title", canvas, {1040, 260}, {0, 610});
  // The shadow is the same word, created first so that it lies behind. Text and size must match
  // the copy below, or the shadow no longer fits.
  engine::Text& shadow = engine::ui::CreateText("Shadow", title, {1040, 260}, "VEXMOOR", 176);
  shadow.SetColor({0.02f, 0.0f, 0.05f, 0.75f});
  shadow.SetFontStyle(engine::FontStyle::Bold);
  shadow.SetRaycastTarget(false);
  engine::ui::RectOf(shadow.GetGameObject()).SetAnchoredPosition({10, -12});
  engine::Text& text = engine::ui::CreateText("Text", title, {1040, 260}, "VEXMOOR", 176);
  text.SetColor(kTitle);
  text.SetFontStyle(engine::FontStyle::Bold);
  text.SetRaycastTarget(false);

  engine::Text& line = engine::ui::CreateText("Tagline", canvas, {1000, 100},
                                              "MIX  \u2022  SUMMON  \u2022  SMASH", 60);
  line.SetColor(kTagline);
  line.SetFontStyle(engine::FontStyle::Bold);
  line.SetRaycastTarget(false);
  engine::ui::RectOf(line.GetGameObject()).SetAnchoredPosition({0, 450});
  tagline = &line;
  return title;
}

}  // namespace

void BuildSplash(engine::Scene& scene) {
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetLocalPosition({0, 1, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(kNight);
  cameraObject.AddComponent<engine::AudioListener>();

  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, "SplashCanvas");
  RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());

  BuildSky(root);
  MonsterParts monster = BuildMonster(root);
  SkylineParts skyline = BuildSkyline(root);
  engine::Text* tagline = nullptr;
  RectTransform& title = BuildTitle(root, tagline);
  // Created after the rest of the picture so that it covers everything, and opaque white at this
  // point; it goes to the intro with the other parts.
  Image& flash = engine::ui::CreateImage("Flash", root, {1080, 1920}, Color::White());
  flash.SetRaycastTarget(false);
  engine::ui::RectOf(flash.GetGameObject()).Stretch();

  // The director is an object of its own outside the canvas. The cat scene is added before Setup
  // because the intro receives it by reference.
  engine::GameObject& director = scene.CreateObject("SplashCatScene");
  auto& cat = director.AddComponent<Splash::SplashCatScene>();
  auto& intro = director.AddComponent<Splash::SplashIntro>();
  Splash::SplashIntroParts parts;
  parts.monster = monster.monster;
  parts.arm = monster.arm;
  // The lists are moved, not copied, so `monster.eyes` and `skyline.knocked` are not to be used
  // after this.
  parts.eyes = std::move(monster.eyes);
  parts.skyline = skyline.skyline;
  parts.knocked = std::move(skyline.knocked);
  parts.flash = &flash;
  parts.title = &title;
  parts.tagline = tagline;
  intro.Setup(cat, std::move(parts));
}

}  // namespace Scenes

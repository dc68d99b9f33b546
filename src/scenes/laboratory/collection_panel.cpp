/*
 * Builds the laboratory's collection screen on its own canvas: a grid with one template card, an
 * info panel that starts off to the side, and an overlay that celebrates an upgrade. The pieces
 * are made in the order of their needs, overlay first, then the info panel that refers to it, then
 * the template card that refers to the info panel. The builders only lay out objects and pass them
 * to the game components through SetFields, by field name. Clicks are connected through handles,
 * so a click on a component that has gone does nothing. The upper half of the code draws the
 * padlock and ingredient pictures and keeps them in the art cache.
 */
#include "scenes/laboratory/collection_panel.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <span>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "game/laboratory/collection/collection_card.h"
#include "game/laboratory/collection/collection_panel.h"
#include "game/laboratory/collection/info_panel.h"
#include "game/laboratory/collection/progress_bar.h"
#include "game/laboratory/collection/upgrade_card_animation.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/progress/monsters_db.h"
#include "game/ui/card_reward.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/picture.h"
#include "scenes/art/sprites.h"
#include "scenes/art/world_cache.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/laboratory/lab_models.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::Lab {

using Art::Icon;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Labaratory::Collection::CollectionCard;
using Labaratory::Collection::CollectionPanel;
using Labaratory::Collection::InfoPanel;
using Labaratory::Collection::ProgressBar;
using UI::UpgradeCardAnimation;
using namespace UiParts;

namespace {

const Color kBackdrop{0.05f, 0.03f, 0.12f, 0.94f};
const Color kPanel{0.16f, 0.1f, 0.32f, 1};
const Color kPanelEdge{1, 0.8f, 0.25f, 1};
const Color kRow{0.23f, 0.16f, 0.42f, 1};
const Color kText{1, 1, 1, 1};
const Color kSoftText{0.8f, 0.75f, 1, 1};
const Color kGain{0.45f, 1, 0.45f, 1};
const Color kTrack{0.08f, 0.05f, 0.16f, 1};
const Color kCardFill{0.3f, 0.85f, 0.35f, 1};
const Color kCardFace{1, 0.93f, 0.7f, 1};
const Color kLockedFace{0.35f, 0.33f, 0.42f, 1};
const Color kUpgrade{0.25f, 0.8f, 0.3f, 1};
const Color kDisabled{0.45f, 0.45f, 0.5f, 1};
const Color kAdvert{0.2f, 0.55f, 1, 1};
const Color kClose{0.93f, 0.33f, 0.36f, 1};

// BuildStat divides its 440 unit bar by this, so each segment gets a slot 44 wide.
constexpr int STAT_SEGMENTS = 10;
const Vector2 kCardSize{250, 340};
// Roughly 3 to 4, the same shape as the larger monster pictures of 270 x 360 and 340 x 450 further
// down.
const Vector2 kCardPicture{190, 253};
// The step from one card's centre to the next, not the gap: with cards of 250 x 340 it leaves 12
// between columns and 32 between rows. Four columns take 3 * 262 + 250 = 1036 of the 1080
// available.
const Vector2 kCellSpacing{262, 372};

// ---- pictures ----

struct PadlockPictures {};
// Cache tags, never created as objects. The key given beside the tag separates pictures of one
// kind: the padlock has a fixed 0, an ingredient its id.
struct IngradientPictures {};

// A white padlock, tinted by its image.
engine::SpritePtr Padlock() {
  // Shapes here are distance functions over a picture that runs from 0 to 1: a point is painted
  // where the result is negative, and y grows upwards.
  return Art::Once<PadlockPictures>(0, [] {
    Art::Picture pic(96, 96);
    pic.Fill(Color::White(), [](const Vector2& p) {
      // Taking the absolute distance to the circle's edge and subtracting 0.06 turns a disc into a
      // ring between radii 0.16 and 0.28. A point 0.22 from the centre gives -0.06 and is painted;
      // one at 0.3 gives 0.08 - 0.06 = 0.02 and is not.
      const float shackle = std::fabs(Art::Circle(p, {0.5f, 0.62f}, 0.22f)) - 0.06f;
      // 0.6 - p.y is negative above y = 0.6, so the intersection keeps just the upper arch of the
      // ring.
      const float upper = Art::Intersection(shackle, 0.6f - p.y);
      return Art::Union(upper, Art::RoundRect(p, {0.5f, 0.36f}, {0.3f, 0.24f}, 0.06f));
    });
    // The keyhole is filled second so that it lies over the white body. Being dark already, it
    // stays dark when the image tints the padlock.
    pic.Fill(Art::kInk, [](const Vector2& p) {
      return Art::Union(Art::Circle(p, {0.5f, 0.4f}, 0.07f),
                        Art::RoundRect(p, {0.5f, 0.3f}, {0.03f, 0.08f}, 0.02f));
    });
    return pic.ToSprite();
  });
}

// The outline of an ingredient's glyph, in fractions of its picture; an unknown one is a jar.
float Glyph(const std::string& id, const Vector2& p) {
  using Art::Bar;
  using Art::Circle;
  using Art::Intersection;
  using Art::Polygon;
  using Art::RoundRect;
  using Art::Union;
  // The corner list lives until the end of the call that passes it, so the span over it is good
  // for an immediate Polygon test and must not be kept.
  auto poly = [&p](std::initializer_list<Vector2> corners) {
    return Polygon(p, std::span<const Vector2>(corners.begin(), corners.size()));
  };
  if (id == "fangs")
    return Union(poly({{0.24f, 0.72f}, {0.46f, 0.72f}, {0.36f, 0.22f}}),
                 poly({{0.54f, 0.72f}, {0.76f, 0.72f}, {0.64f, 0.22f}}));
  if (id == "fire")
    return Union(
        Circle(p, {0.5f, 0.38f}, 0.2f),
        poly({{0.3f, 0.42f}, {0.7f, 0.42f}, {0.58f, 0.62f}, {0.5f, 0.84f}, {0.42f, 0.62f}}));
  if (id == "stone")
    return poly({{0.2f, 0.3f},
                 {0.3f, 0.62f},
                 {0.52f, 0.76f},
                 {0.76f, 0.64f},
                 {0.82f, 0.36f},
                 {0.6f, 0.22f}});
  // Two ids share this outline, so only the colour from IngradientColor can tell their pictures
  // apart.
  if (id == "ice" || id == "crystal")
    return poly({{0.5f, 0.86f}, {0.74f, 0.58f}, {0.64f, 0.18f}, {0.36f, 0.18f}, {0.26f, 0.58f}});
  if (id == "bone")
    return Union(Bar(p, {0.3f, 0.3f}, {0.7f, 0.7f}, 0.07f),
                 Union(Union(Circle(p, {0.22f, 0.32f}, 0.08f), Circle(p, {0.32f, 0.22f}, 0.08f)),
                       Union(Circle(p, {0.68f, 0.78f}, 0.08f), Circle(p, {0.78f, 0.68f}, 0.08f))));
  if (id == "slime")
    return Union(RoundRect(p, {0.5f, 0.36f}, {0.28f, 0.14f}, 0.12f),
                 Union(Circle(p, {0.4f, 0.5f}, 0.14f), Circle(p, {0.6f, 0.54f}, 0.12f)));
  if (id == "claw")
    return Union(Bar(p, {0.28f, 0.24f}, {0.4f, 0.76f}, 0.05f),
                 Union(Bar(p, {0.46f, 0.22f}, {0.56f, 0.8f}, 0.05f),
                       Bar(p, {0.64f, 0.24f}, {0.74f, 0.74f}, 0.05f)));
  if (id == "bat")
    return poly({{0.12f, 0.62f},
                 {0.3f, 0.5f},
                 {0.42f, 0.62f},
                 {0.5f, 0.5f},
                 {0.58f, 0.62f},
                 {0.7f, 0.5f},
                 {0.88f, 0.62f},
                 {0.72f, 0.32f},
                 {0.5f, 0.4f},
                 {0.28f, 0.32f}});
  if (id == "lightning")
    return poly({{0.58f, 0.86f},
                 {0.28f, 0.46f},
                 {0.48f, 0.46f},
                 {0.4f, 0.14f},
                 {0.72f, 0.56f},
                 {0.52f, 0.56f}});
  if (id == "feather")
    return Union(Bar(p, {0.36f, 0.3f}, {0.62f, 0.7f}, 0.14f),
                 Bar(p, {0.28f, 0.16f}, {0.4f, 0.34f}, 0.025f));
  // Two circles of radius 0.5, centred at y 0.18 and 0.82, overlap in a lens. It reaches from 0.82
  // - 0.5 = 0.32 up to 0.18 + 0.5 = 0.68, and about 0.38 to either side of the middle.
  if (id == "eye")
    return Intersection(Circle(p, {0.5f, 0.18f}, 0.5f), Circle(p, {0.5f, 0.82f}, 0.5f));
  if (id == "venom")
    return Union(Circle(p, {0.5f, 0.38f}, 0.2f),
                 poly({{0.32f, 0.46f}, {0.68f, 0.46f}, {0.5f, 0.86f}}));
  // The cap is a disc cut off below y = 0.5, by the same half-plane trick as the padlock's
  // shackle; the stem hangs from it.
  if (id == "mushroom")
    return Union(Intersection(Circle(p, {0.5f, 0.5f}, 0.32f), 0.5f - p.y),
                 RoundRect(p, {0.5f, 0.36f}, {0.09f, 0.16f}, 0.05f));
  return RoundRect(p, {0.5f, 0.46f}, {0.22f, 0.28f}, 0.08f);
}

// What sits on an ingredient's glyph: the eye's pupil, the mushroom's spots, the jar's lid.
float GlyphMark(const std::string& id, const Vector2& p) {
  if (id == "eye") return Art::Circle(p, {0.5f, 0.5f}, 0.1f);
  if (id == "mushroom")
    return Art::Union(Art::Circle(p, {0.4f, 0.66f}, 0.05f), Art::Circle(p, {0.6f, 0.7f}, 0.04f));
  // A positive distance means outside, so for other ids this paints nothing.
  return 1;
}

// An ingredient's picture: its glyph in its colour, outlined, on a pale disc.
engine::SpritePtr IngradientPicture(const std::string& id) {
  // The picture is drawn once for each id and then comes from the cache. Layers go from back to
  // front: dark disc, pale disc, enlarged dark glyph, coloured glyph, mark. Changing the order
  // would bury the smaller shapes.
  return Art::Once<IngradientPictures>(id, [&id] {
    const Color color = IngradientColor(id);
    Art::Picture pic(96, 96);
    pic.Fill(Art::kInk, [](const Vector2& p) { return Art::Circle(p, {0.5f, 0.5f}, 0.48f); });
    // Three quarters of the way to white: a channel of 0.2 becomes 0.2 + 0.75 * 0.8 = 0.8. The
    // radius of 0.45 against 0.48 leaves a dark rim 0.03 wide.
    pic.Fill(engine::Lerp(color, Color::White(), 0.75f), [](const Vector2& p) {
      return Art::Circle(p, {0.5f, 0.5f}, 0.45f);
    });
    // Subtracting 0.03 from the distance grows the glyph by that much on its outside; the coloured
    // glyph painted over it leaves this border as the outline.
    pic.Fill(Art::kInk, [&id](const Vector2& p) { return Glyph(id, p) - 0.03f; });
    pic.Fill(color, [&id](const Vector2& p) { return Glyph(id, p); });
    // The pupil has to be dark to show as one, while the other marks are white spots.
    pic.Fill(id == "eye" ? Art::kInk : Color::White(),
             [&id](const Vector2& p) { return GlyphMark(id, p); });
    return pic.ToSprite();
  });
}

// ---- animations ----

struct OverlayControllers {};

// The upgrade overlay: the card pops in, its counts drain (Charge) and the new level's show
// (ShowNewInfo), then it rests until tapped.
std::shared_ptr<const engine::AnimatorController> OverlayController() {
  return Art::Once<OverlayControllers>([] {
    auto c = std::make_shared<engine::AnimatorController>();
    // Finds the component on the object being animated at the moment a cue fires, as the cached
    // controller may serve more than one overlay. It works only if the animator and
    // UpgradeCardAnimation share an object.
    auto overlay = [](engine::GameObject& o) { return o.GetComponent<UpgradeCardAnimation>(); };
    // Filled in by hand because this cue carries a number, which the handler passes to Charge. It
    // fires at 0.5, just after the card has settled at 0.45, and 0.5 + 0.8 = 1.3 is the key from
    // which the card swells again.
    engine::AnimationCue charge;
    charge.time = 0.5f;
    charge.name = "Charge";
    charge.floatArgument = 0.8f;
    charge.handler = [overlay](engine::GameObject& o, const engine::AnimationCue& cue) {
      if (auto* a = overlay(o)) a->Charge(cue.floatArgument);
    };
    // The track is aimed at the child called "Card", so the backdrop and the hint keep their size;
    // BuildOverlay must keep that name. ShowNewInfo comes at 1.35, while the card is swelling from
    // 1.3 to 1.45, so the change of level is covered by movement.
    c->AddState("Show", 1.6f)
        .AddTrack(Art::ScaleThrough(
                      {{0, 0}, {0.3f, 1.1f}, {0.45f, 1}, {1.3f, 1}, {1.45f, 1.15f}, {1.6f, 1}})
                      .At("Card"))
        .AddCue(charge)
        .AddCue(1.35f, "ShowNewInfo",
                [overlay](engine::GameObject& o, const engine::AnimationCue&) {
                  if (auto* a = overlay(o)) a->ShowNewInfo();
                });
    // Has no track of its own: "Show" ends at scale 1, and nothing here needs to move the card
    // again.
    c->AddState("Idle", 1.0f, true);
    c->AddTransition("Show", "Idle").AtExitTime(1);
    return c;
  });
}

// ---- small pieces ----

engine::Text& Line(const std::string& name, RectTransform& parent, const Vector2& size,
                   const std::string& text, int font, const Color& color, const Vector2& at,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                   const char* key = nullptr) {
  // Labels whose text is empty here are filled later by the game components, and those callers
  // leave the key null.
  engine::Text& label = Label(name, parent, size, text, font, color, key);
  label.SetAlignment(align);
  label.GetRectTransform()->SetAnchoredPosition(at);
  return label;
}

// A picture that takes no taps and keeps its proportions inside the given box. It comes without a
// sprite, which the caller or a component sets; white leaves the sprite's own colours unchanged
// until SetColor tints it.
engine::Image& Picture(const std::string& name, RectTransform& parent, const Vector2& size,
                       const Vector2& at = {0, 0}) {
  engine::Image& image = engine::ui::CreateImage(name, parent, size, Color::White());
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  image.GetRectTransform()->SetAnchoredPosition(at);
  return image;
}

// A bar that fills from the left: its track and the fill image.
engine::Image& FillBar(const std::string& name, RectTransform& parent, const Vector2& size,
                       const Vector2& at, const Color& color) {
  // The fill is returned, not the track, because the fill amount is what the components change.
  // Callers that need the track, to write a count on it, take the fill's parent.
  engine::Image& track = engine::ui::CreateImage(name, parent, size, kTrack);
  // Halves and quarters are cut down to whole numbers: a bar of 220 x 50 passes 110, 25 and 12.
  track.SetSprite(Art::RoundedBox(static_cast<int>(size.x / 2), static_cast<int>(size.y / 2),
                                  static_cast<int>(size.y / 4)));
  track.SetRaycastTarget(false);
  track.GetRectTransform()->SetAnchoredPosition(at);
  // 8 less each way leaves a margin of 4 around the fill, so the track shows as a border even when
  // the bar is full.
  engine::Image& fill =
      engine::ui::CreateImage("Fill", *track.GetRectTransform(), size - Vector2{8, 8}, color);
  fill.SetRaycastTarget(false);
  // A filled image keeps its full rectangle and draws a part of it, so the bar can change without
  // any layout work.
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  return fill;
}

// The marker that an upgrade is possible: a green disc with an arrow, pulsing while enabled.
engine::Animator& UpgradeMarker(RectTransform& parent, float size, const Vector2& at) {
  // Returns the animator because that serves both needs: callers pass it on to start the pulse,
  // and its game object to show or hide the whole marker. The arrow's font follows the disc, so a
  // size of 70 gives 38.
  engine::Image& disc = Round("UpgradeIcon", parent, size, kUpgrade);
  disc.GetRectTransform()->SetAnchoredPosition(at);
  Label("Arrow", *disc.GetRectTransform(), {size, size}, "\u25B2", static_cast<int>(size * 0.55f),
        kText);
  auto& pulse = disc.GetGameObject().AddComponent<engine::Animator>(PulseController());
  pulse.SetEnabled(false);
  return pulse;
}

// The pill the level reads on, wide enough for "MAX".
engine::Image& Badge(RectTransform& parent, const Vector2& size) {
  // The last argument is half the height, which rounds the ends fully: 32 for a badge 64 high.
  engine::Image& badge =
      Panel("LevelBadge", parent, size, kPanel, kPanelEdge, static_cast<int>(size.y / 2));
  badge.SetRaycastTarget(false);
  return badge;
}

// A pointing finger over `at`, pointing down at it.
engine::GameObject& Finger(RectTransform& parent, const Vector2& at) {
  RectTransform& finger = engine::ui::CreateElement("Finger", parent, {130, 130}, at);
  RectTransform& tip = engine::ui::CreateElement("Tip", finger, {130, 130});
  // 200 degrees is a half turn and 20 more, so the hand points down at a slight slant. The turn is
  // on the icon alone, which leaves the axes of the two elements around it upright.
  IconImage("Hand", tip, Icon::Hand, 130).GetTransform().SetLocalEulerAngles({0, 0, 200});
  finger.GetGameObject().AddComponent<engine::Animator>(FingerController(24.0f));
  // Hidden until the component that receives it as "_finger" shows it.
  finger.GetGameObject().SetActive(false);
  return finger.GetGameObject();
}

// A button with a label (and an icon before it) on its face.
engine::Button& OfferButton(const std::string& name, RectTransform& parent, const Vector2& size,
                            const Color& color, const Vector2& at) {
  engine::Button& button = FaceButton(name, parent, size, color, 44);
  // Just the face is made and placed here; callers add the label and icons to its rectangle.
  engine::ui::RectOf(button.GetGameObject()).SetAnchoredPosition(at);
  return button;
}

// "Upgrade" over the coin and the price, on a face of `color`; returns the price's label.
engine::Text& PriceButton(const std::string& name, RectTransform& offer, const Color& color,
                          const Color& ink, engine::Button*& button) {
  // The button goes back through the reference parameter and the price label as the result. Both
  // callers get the same place and size, so the live button and its disabled twin cover each other
  // exactly.
  button = &OfferButton(name, offer, {520, 170}, color, {0, -80});
  RectTransform& rect = engine::ui::RectOf(button->GetGameObject());
  Line("Label", rect, {300, 60}, "Upgrade", 46, ink, {0, 36}, engine::TextAnchor::MiddleCenter,
       "UPGRADE");
  IconImage("Coin", rect, Icon::Coin, 64, {-70, -34});
  return Line("Price", rect, {240, 64}, "", 52, ink, {100, -34}, engine::TextAnchor::MiddleLeft);
}

// ---- the card ----

CollectionCard& BuildTemplateCard(RectTransform& grid, const std::vector<engine::SpritePtr>& cards,
                                  InfoPanel& info) {
  // Builds the one card that CollectionPanel receives as "_templateCard". The button's face is the
  // root, and the locked and normal looks are laid over it at the same size as separate objects,
  // so that either can be shown without the other.
  engine::Button& card = FaceButton("Card", grid, kCardSize, Color::White(), 36);
  RectTransform& rect = Place(engine::ui::RectOf(card.GetGameObject()), kTop, kCentre, {0, 0});
  // The face has to stay as the target for taps but must not be seen, so its alpha is a hair above
  // zero. The images over it have their raycasts turned off and let the tap through.
  card.GetGameObject().GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.001f});

  engine::Image& locked =
      Panel("LockedCard", rect, kCardSize, kLockedFace, {0.2f, 0.2f, 0.25f, 1}, 36);
  locked.SetRaycastTarget(false);
  engine::Image& lockedIcon = Picture("LockedIcon", *locked.GetRectTransform(), kCardPicture);
  // A dark, nearly opaque tint multiplies the picture's colours down to a silhouette, which hides
  // the details of a monster not yet owned.
  lockedIcon.SetColor({0.12f, 0.1f, 0.16f, 0.85f});

  engine::Image& normal = Panel("NormalCard", rect, kCardSize, kCardFace, kPanelEdge, 36);
  normal.SetRaycastTarget(false);
  engine::Image& icon = Picture("MonsterIcon", *normal.GetRectTransform(), kCardPicture, {0, 14});
  engine::Image& badge = Badge(*normal.GetRectTransform(), {104, 64});
  // The centre lands at -125 + 48 = -77 and 170 - 30 = 140. At 104 x 64 the badge then reaches 4
  // past the card's left edge and 2 past its top, like a tag pinned to the corner.
  badge.GetRectTransform()->SetAnchoredPosition({-kCardSize.x / 2 + 48, kCardSize.y / 2 - 30});
  engine::Text& level = Label("Level", *badge.GetRectTransform(), {104, 64}, "1", 32, kText);

  // The lock, progress bar, marker and finger are children of the card itself, added after both
  // looks. They are drawn over whichever look is showing and are not hidden along with it.
  engine::Image& lock = Picture("Lock", rect, {110, 110}, {0, 10});
  lock.SetSprite(Padlock());
  lock.SetColor({0.9f, 0.88f, 0.95f, 1});

  RectTransform& progress = engine::ui::CreateElement("Progress", rect, {220, 50}, {0, -128});
  engine::Image& fill = FillBar("Bar", progress, {220, 50}, {0, 0}, kCardFill);
  engine::Text& count = Label("Count", progress, {220, 50}, "0/1", 32, kText);

  engine::Animator& marker = UpgradeMarker(rect, 70, {kCardSize.x / 2 - 32, kCardSize.y / 2 - 30});
  engine::GameObject& finger = Finger(rect, {40, -60});

  auto& component = card.GetGameObject().AddComponent<CollectionCard>();
  // The marker is passed twice, as an animator and as an object, so that its pulse and its
  // visibility can be set apart. The picture list is the one the info panel and the overlay also
  // receive.
  engine::SetFields(component, {{"_lockedCard", locked.GetGameObject()},
                                {"_lockedMonsterIcon", lockedIcon},
                                {"_normalCard", normal.GetGameObject()},
                                {"_monsterIcon", icon},
                                {"_levelText", level},
                                {"_lockSprite", lock.GetGameObject()},
                                {"_upgradeAnimator", marker},
                                {"_progressObject", progress.GetGameObject()},
                                {"_progressFill", fill},
                                {"_progressText", count},
                                {"_upgradeIcon", marker.GetGameObject()},
                                {"_infoPanel", info},
                                {"_finger", finger},
                                {"_cards", cards}});
  return component;
}

// ---- the info panel ----

struct StatRow {
  // The parts of a stat row that InfoPanel writes to. These are plain pointers to components that
  // belong to their game objects; the struct lives only while the panel is being wired.
  engine::Text* current;
  engine::Text* gain;
  ProgressBar* bar;
};

// Builds one row of the right-hand column. Rows differ in name, title and height alone: they are
// 150 high and the caller places them 170 apart, which leaves gaps of 20.
StatRow BuildStat(RectTransform& body, const std::string& name, const char* title, const char* key,
                  float y) {
  engine::Image& row = Panel(name, body, {480, 150}, kRow, kRow, 24);
  row.SetRaycastTarget(false);
  RectTransform& rect = *row.GetRectTransform();
  rect.SetAnchoredPosition({205, y});
  Line("Title", rect, {200, 50}, title, 36, kSoftText, {-130, 42}, engine::TextAnchor::MiddleLeft,
       key);
  engine::Text& current =
      Line("Current", rect, {200, 60}, "", 46, kText, {-130, -4}, engine::TextAnchor::MiddleLeft);
  engine::Text& gain =
      Line("Gain", rect, {200, 60}, "", 42, kGain, {110, -4}, engine::TextAnchor::MiddleRight);
  // The bar's segments, each pivoted at its left edge so that its scale fills it rightwards.
  RectTransform& bar = engine::ui::CreateElement("Bar", rect, {440, 26}, {0, -50});
  engine::ui::CreateImage("Track", bar, {440, 26}, kTrack).SetRaycastTarget(false);
  std::vector<engine::Handle<RectTransform>> segments;
  constexpr float kGap = 4, kWidth = 440.0f / STAT_SEGMENTS;
  for (int i = 0; i < STAT_SEGMENTS; ++i) {
    engine::Image& segment =
        engine::ui::CreateImage("Segment" + std::to_string(i), bar, {kWidth - kGap, 20}, kGain);
    segment.SetRaycastTarget(false);
    RectTransform& s = *segment.GetRectTransform();
    s.SetPivot({0, 0.5f});
    // Segment 0 starts at -220 + 2 = -218. Segment 9 starts at -220 + 396 + 2 = 178 and, being 40
    // wide, ends at 218. The spare 2 at either end matches half of the gap between neighbours.
    s.SetAnchoredPosition({-220 + i * kWidth + kGap / 2, 0});
    // Collected from left to right; ProgressBar receives them in this order.
    segments.emplace_back(&s);
  }
  auto& progress = bar.GetGameObject().AddComponent<ProgressBar>();
  engine::SetFields(progress, {{"_segments", segments}});
  return {&current, &gain, &progress};
}

// The pair of a recipe: two ingredient pictures, each named below, with a plus between them.
std::array<engine::Handle<engine::Image>, 2> BuildRecipe(RectTransform& row) {
  std::array<engine::Handle<engine::Image>, 2> images;
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -120.0f : 120.0f;
    engine::Image& picture = Picture(i == 0 ? "First" : "Second", row, {120, 120}, {x, 18});
    // The label is a child of its picture. InfoPanel is given just the image handles, so the name
    // is reached through the picture and the child's name "Name" matters.
    Line("Name", *picture.GetRectTransform(), {220, 40}, "", 30, kSoftText, {0, -82});
    images[static_cast<std::size_t>(i)] = &picture;
  }
  Label("Plus", row, {60, 60}, "+", 64, kText).GetRectTransform()->SetAnchoredPosition({0, 18});
  return images;
}

// What BuildCollectionPanel still needs once the info panel is built: the panel for the other
// components to refer to, and the buttons whose clicks it connects. The disabled twin is left out,
// as it has nothing to trigger.
struct InfoParts {
  InfoPanel* panel;
  engine::Button* close;
  std::array<engine::Button*, 3> upgradeButtons;
};

// Lays out the whole info panel and fills InfoPanel's fields at the end, when the parts exist. The
// holder itself stays active: the panel is out of sight because of its position and the fade
// because it is inactive. The overlay must already exist, since the panel keeps a reference to it.
InfoParts BuildInfoPanel(RectTransform& root, const std::vector<engine::SpritePtr>& cards,
                         const std::vector<std::string>& ingradients, UpgradeCardAnimation& overlay,
                         UI::CardReward* reveal) {
  RectTransform& holder = engine::ui::CreateElement("InfoPanel", root, {1080, 1920});
  holder.Stretch();
  auto& info = holder.GetGameObject().AddComponent<InfoPanel>();

  engine::Image& fade = engine::ui::CreateImage("Fade", holder, {1080, 1920}, Color::Black());
  fade.GetRectTransform()->Stretch();
  fade.SetAlpha(0);
  // Inactive as well as transparent, because an invisible image across the whole screen could
  // still swallow taps meant for the grid.
  fade.GetGameObject().SetActive(false);

  const Vector2 size{980, 1560};
  engine::Image& frame = Panel("Panel", holder, size, kPanel, kPanelEdge, 60);
  RectTransform& panel = *frame.GetRectTransform();
  panel.SetAnchoredPosition({InfoPanel::HIDDEN_X, 0});

  engine::Button& close = FaceButton("CloseButton", panel, {120, 120}, kClose, 60);
  // The panel's corner is at 490, 780, so a 120 unit button centred at 430, 720 sits flush in it.
  engine::ui::RectOf(close.GetGameObject()).SetAnchoredPosition({size.x / 2 - 60, size.y / 2 - 60});
  IconImage("Cross", engine::ui::RectOf(close.GetGameObject()), Icon::Cross, 80);

  engine::Text& name =
      Line("MonsterName", panel, {700, 110}, "", 80, {1, 0.85f, 0.3f, 1}, {0, size.y / 2 - 100});

  // The card, its level and its cards towards the next level, on the left.
  const Vector2 cardAt{-235, 360};
  // Made before the card so that it is drawn behind it. At 440 wide against the card's 330 it
  // shows 55 on either side.
  engine::Image& glow =
      engine::ui::CreateImage("LeftGlow", panel, {440, 440}, {1, 0.9f, 0.4f, 0.4f});
  glow.SetSprite(Art::Disc());
  glow.SetRaycastTarget(false);
  glow.GetRectTransform()->SetAnchoredPosition(cardAt);
  engine::Image& cardFace = Panel("Card", panel, {330, 440}, kCardFace, kPanelEdge, 40);
  cardFace.SetRaycastTarget(false);
  cardFace.GetRectTransform()->SetAnchoredPosition(cardAt);
  engine::Image& icon = Picture("MonsterIcon", *cardFace.GetRectTransform(), {270, 360});
  engine::Image& badge = Badge(*cardFace.GetRectTransform(), {150, 84});
  badge.GetRectTransform()->SetAnchoredPosition({-115, 200});
  engine::Text& level = Label("Level", *badge.GetRectTransform(), {150, 84}, "1", 42, kText);
  engine::Animator& marker = UpgradeMarker(*cardFace.GetRectTransform(), 96, {150, 205});
  // 270 below the card's centre: the card ends at 360 - 220 = 140 and the bar's top is at 90 + 30
  // = 120, a gap of 20.
  engine::Image& fill =
      FillBar("CardProgress", panel, {330, 60}, {cardAt.x, cardAt.y - 270}, kCardFill);
  // The count goes on the track, the fill's parent. Created after the fill, it is drawn over it
  // and stays readable when the bar is full.
  engine::Text& count =
      Line("Count", engine::ui::RectOf(fill.GetTransform().Parent()->GetGameObject()), {330, 60},
           "", 38, kText, {0, 0});

  // Size, speed and luck on the right.
  StatRow sizeRow = BuildStat(panel, "SizeRow", "Size", "MONSTER_SIZE", 510);
  StatRow speedRow = BuildStat(panel, "SpeedRow", "Speed", "MONSTER_SPEED", 340);
  StatRow luckRow = BuildStat(panel, "LuckRow", "Luck", "MONSTER_LUCK", 170);

  // The two pairs that make the monster.
  Line("RecipesTitle", panel, {800, 60}, "Recipes", 44, kSoftText, {0, -20});
  std::array<engine::Handle<engine::GameObject>, 2> recipePanels;
  std::array<std::array<engine::Handle<engine::Image>, 2>, 2> recipes;
  for (int i = 0; i < 2; ++i) {
    engine::Image& row =
        Panel(i == 0 ? "FirstRecipe" : "SecondRecipe", panel, {420, 230}, kRow, kRow, 30);
    row.SetRaycastTarget(false);
    // Boxes 420 wide centred at -225 and 225 leave 30 between them and end at 435, inside the
    // panel's half width of 490.
    row.GetRectTransform()->SetAnchoredPosition({i == 0 ? -225.0f : 225.0f, -190});
    recipePanels[static_cast<std::size_t>(i)] = &row.GetGameObject();
    recipes[static_cast<std::size_t>(i)] = BuildRecipe(*row.GetRectTransform());
  }
  // Every ingredient's picture, found by the identifier in its name.
  RectTransform& pictures = engine::ui::CreateElement("Ingradients", panel, {10, 10});
  std::vector<engine::Handle<engine::Image>> ingradientPictures;
  for (const std::string& id : ingradients) {
    // The id after the prefix is how a picture is found again, so this name is data and not just a
    // label.
    engine::Image& picture = Picture("Ingradient_" + id, pictures, {120, 120});
    picture.SetSprite(IngradientPicture(id));
    ingradientPictures.emplace_back(&picture);
  }
  // These images are a store to look sprites up in. Their holder is inactive so that the pile of
  // pictures at its centre is not drawn.
  pictures.GetGameObject().SetActive(false);

  // The upgrade offer along the bottom, pulsing for attention: the buy button or its disabled
  // twin, and over them the advert's offer when one is made.
  RectTransform& offer = engine::ui::CreateElement("Offer", panel, {900, 400}, {0, -560});
  // On the offer's root, so the whole group pulses together. Unlike the marker's pulse it is left
  // enabled here, and InfoPanel receives it as "_upgradeInfoAnimator".
  auto& attention = offer.GetGameObject().AddComponent<engine::Animator>(PulseController());
  // PriceButton sets this pointer, and the one for the disabled twin below, before it returns;
  // both are dereferenced further down.
  engine::Button* buy = nullptr;
  engine::Text& price = PriceButton("UpgradeButton", offer, kUpgrade, kText, buy);
  engine::Button* disabled = nullptr;
  engine::Text& disabledPrice =
      PriceButton("DisabledButton", offer, kDisabled, {0.85f, 0.85f, 0.88f, 1}, disabled);
  disabled->SetInteractable(false);

  // Both advert buttons share this place and size, so they are meant to be shown one at a time.
  // The place spans 35 to 185, clear of the price button, which spans -165 to 5.
  const Vector2 advertSize{520, 150};
  const Vector2 advertAt{0, 110};
  engine::Button& rewarded =
      OfferButton("RewardedUpgradeButton", offer, advertSize, kAdvert, advertAt);
  RectTransform& rewardedRect = engine::ui::RectOf(rewarded.GetGameObject());
  IconImage("Advert", rewardedRect, Icon::Play, 72, {-150, 0});
  Line("Label", rewardedRect, {300, 60}, "Upgrade", 46, kText, {40, 0},
       engine::TextAnchor::MiddleCenter, "UPGRADE");

  engine::Button& cardsOffer =
      OfferButton("RewardedCardButton", offer, advertSize, kAdvert, advertAt);
  RectTransform& cardsRect = engine::ui::RectOf(cardsOffer.GetGameObject());
  IconImage("Advert", cardsRect, Icon::Play, 72, {-195, 0});
  engine::Text& cardsCount = Line("Count", cardsRect, {120, 80}, "", 60, kText, {-95, 0});
  IconImage("Cards", cardsRect, Icon::Cards, 86, {-5, 0});
  Line("Label", cardsRect, {200, 60}, "Get cards", 38, kText, {140, 0},
       engine::TextAnchor::MiddleCenter, "GET_CARDS");

  // The offer's centre at -560 and the button's at -80 put the buy button at -640 with its top
  // edge at -555. The finger at -550 therefore rests on that edge, right of the middle. Move it
  // along with the offer.
  engine::GameObject& finger = Finger(panel, {170, -550});

  // Values are matched to fields by these strings, so spellings such as "_LeftGlow" and
  // "_ingradients" have to agree with InfoPanel. The first and second recipe follow the order of
  // the two boxes, left then right.
  engine::SetFields(info, {{"_fade", fade},
                           {"_panel", panel},
                           {"_upgradeInfoAnimator", attention},
                           {"_monsterName", name},
                           {"_monsterIcon", icon},
                           {"_levelText", level},
                           {"_currentSizeText", *sizeRow.current},
                           {"_upgradeSizeText", *sizeRow.gain},
                           {"_upgradeSizeProgress", *sizeRow.bar},
                           {"_currentSpeedText", *speedRow.current},
                           {"_upgradeSpeedText", *speedRow.gain},
                           {"_upgradeSpeedProgress", *speedRow.bar},
                           {"_currentLuckyText", *luckRow.current},
                           {"_upgradeLuckyText", *luckRow.gain},
                           {"_upgradeLuckyProgress", *luckRow.bar},
                           {"_upgradeAnimator", marker},
                           {"_upgradeIcon", marker.GetGameObject()},
                           {"_LeftGlow", glow.GetGameObject()},
                           {"_progressFill", fill},
                           {"_progressText", count},
                           {"_ingradients", ingradientPictures},
                           {"_recipePanels", recipePanels},
                           {"_firstRecipe", recipes[0]},
                           {"_secondRecipe", recipes[1]},
                           {"_priceText", price},
                           {"_disabledPriceText", disabledPrice},
                           {"_activeButton", buy->GetGameObject()},
                           {"_disableButton", disabled->GetGameObject()},
                           {"_rewardedButton", rewarded.GetGameObject()},
                           {"_rewardedCardButton", cardsOffer.GetGameObject()},
                           {"_rewardedCardCountText", cardsCount},
                           {"_rewardedCardAnimation", reveal},
                           {"_upgradeCardAnimation", overlay},
                           {"_finger", finger},
                           {"_cards", cards}});
  return {&info, &close, {buy, &rewarded, &cardsOffer}};
}

// ---- the upgrade overlay ----

UpgradeCardAnimation& BuildOverlay(RectTransform& root,
                                   const std::vector<engine::SpritePtr>& cards) {
  // The dark backdrop is itself the button, so a tap anywhere on the screen closes the overlay.
  engine::Button& backdrop =
      engine::ui::CreateButton("UpgradeCardAnimation", root, {1080, 1920}, "", {0, 0, 0, 0.85f});
  RectTransform& rect = engine::ui::RectOf(backdrop.GetGameObject());
  rect.Stretch();
  // The name "Card" is the target of the controller's scale track. The glow, face, name and bar
  // are placed inside so that they pop as one; the hint stays outside and keeps still.
  RectTransform& card = engine::ui::CreateElement("Card", rect, {500, 900}, {0, 120});
  engine::Image& glow = engine::ui::CreateImage("Glow", card, {700, 700}, {1, 0.85f, 0.35f, 0.35f});
  glow.SetSprite(Art::Disc());
  glow.SetRaycastTarget(false);
  glow.GetRectTransform()->SetAnchoredPosition({0, 60});
  engine::Image& face = Panel("Face", card, {420, 560}, kCardFace, kPanelEdge, 50);
  face.SetRaycastTarget(false);
  face.GetRectTransform()->SetAnchoredPosition({0, 60});
  engine::Image& icon = Picture("Icon", *face.GetRectTransform(), {340, 450});
  engine::Animator& marker = UpgradeMarker(*face.GetRectTransform(), 110, {190, 260});
  engine::Text& name = Line("Name", card, {700, 110}, "", 84, {1, 0.85f, 0.3f, 1}, {0, 420});
  engine::Image& fill = FillBar("Bar", card, {420, 70}, {0, -290}, kCardFill);
  engine::Text& count =
      Line("Count", engine::ui::RectOf(fill.GetTransform().Parent()->GetGameObject()), {420, 70},
           "", 46, kText, {0, 0});
  Line("Hint", rect, {760, 60}, "Tap to continue", 36, kSoftText, {0, -700},
       engine::TextAnchor::MiddleCenter, "TAP_TO_CONTINUE");

  // The animator and the component have to be on the same object, because the cue handlers look
  // for the component on the object that is animated.
  backdrop.GetGameObject().AddComponent<engine::Animator>(OverlayController());
  auto& overlay = backdrop.GetGameObject().AddComponent<UpgradeCardAnimation>();
  engine::SetFields(overlay, {{"_iconImage", icon},
                              {"_nameText", name},
                              {"_cardsCount", count},
                              {"_progressField", fill},
                              {"_upgradeIconAnimator", marker},
                              {"_cards", cards}});
  // The click handler keeps a handle rather than a reference, so it can tell at the moment of the
  // tap whether the overlay still exists.
  engine::Handle<UpgradeCardAnimation> handle(&overlay);
  backdrop.OnClick.Subscribe([handle] {
    if (handle) handle->Close();
  });
  backdrop.GetGameObject().SetActive(false);
  return overlay;
}

}  // namespace

// Assembles the whole screen and returns its CollectionPanel, with the grid hidden. The mixer, the
// shop button and the card reveal belong to the caller and are only referred to here, so they must
// exist before this is called.
CollectionPanel& BuildCollectionPanel(engine::Scene& scene, Labaratory::MainComputer::Mixer& mixer,
                                      engine::GameObject& shopButton,
                                      const std::vector<std::string>& ingradients,
                                      UI::CardReward& reveal) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, "CollectionCanvas");
  canvas.SetSortingOrder(COLLECTION_SORTING_ORDER);
  canvas.GetGameObject().GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
      engine::CanvasScaler::ScreenMatchMode::Expand);
  RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());

  // One picture for each monster, in the database's order. The same list goes to the card, the
  // info panel and the overlay, so an index means the same monster in all three; do not filter or
  // sort it for one of them.
  std::vector<engine::SpritePtr> cards;
  for (const MonsterInfo& info : MonstersDB::Current().monsters())
    cards.push_back(MonsterCardPicture(info.name));

  // The grid of cards with its title and close button.
  RectTransform& panelRect = engine::ui::CreateElement("CollectionPanel", root, {1080, 1920});
  panelRect.Stretch();
  auto& fade = panelRect.GetGameObject().AddComponent<engine::CanvasGroup>();
  // The group covers the backdrop, title, close button and grid, so they fade together as one. It
  // starts transparent.
  fade.SetAlpha(0);
  engine::Image& backdrop = engine::ui::CreateImage("Backdrop", panelRect, {1080, 1920}, kBackdrop);
  backdrop.GetRectTransform()->Stretch();
  Line("Title", panelRect, {800, 120}, "COLLECTION", 84, {1, 0.85f, 0.3f, 1}, {0, 0},
       engine::TextAnchor::MiddleCenter, "COLLECTION");
  // Line can set a position but not an anchor, so the title is fetched by name and pinned to the
  // top edge. The lookup is used without a check and relies on the line above having made a child
  // called "Title".
  Place(*panelRect.GetGameObject()
             .GetTransform()
             .Find("Title")
             ->GetGameObject()
             .GetComponent<RectTransform>(),
        kTop, {0.5f, 1}, {0, -60});

  // The holder is what CollectionPanel receives as "_closeButton", and it starts at the hidden
  // position. The real button sits inside it, so moving the holder carries the button and its
  // arrow along.
  RectTransform& closeHolder =
      Place(engine::ui::CreateElement("CloseButton", panelRect, {170, 170}), kTopLeft, {0, 1},
            {CollectionPanel::CLOSE_HIDDEN_X, -40});
  engine::Button& close = FaceButton("Button", closeHolder, {130, 130}, kClose, 65);
  IconImage("Arrow", engine::ui::RectOf(close.GetGameObject()), Icon::Back, 90);

  RectTransform& grid = Place(engine::ui::CreateElement("Cards", panelRect, {1080, 1500}), kTop,
                              {0.5f, 1}, {0, -230});

  // Built before the info panel because that panel needs a reference to it. It would therefore be
  // drawn underneath, which is why it is moved to the end of its siblings afterwards.
  UpgradeCardAnimation& overlay = BuildOverlay(root, cards);
  // The laboratory's one card reveal stands on a canvas above this one.
  InfoParts info = BuildInfoPanel(root, cards, ingradients, overlay, &reveal);
  // The overlay plays over the info panel.
  overlay.GetGameObject().GetTransform().SetAsLastSibling();

  CollectionCard& templateCard = BuildTemplateCard(grid, cards, *info.panel);
  RectTransform& templateRect = engine::ui::RectOf(templateCard.GetGameObject());
  // The first cell: -1.5 * 262 = -393 is the leftmost of four centres at -393, -131, 131 and 393,
  // and half a card down brings its top level with the grid's. The factor is (columns - 1) / 2, so
  // it has to change with "_columns" below.
  templateRect.SetAnchoredPosition({-1.5f * kCellSpacing.x, -kCardSize.y / 2});

  auto& panel = panelRect.GetGameObject().AddComponent<CollectionPanel>();
  engine::SetFields(panel, {{"_fade", fade},
                            {"_templateCard", templateCard},
                            {"_closeButton", closeHolder},
                            {"_shopButton", shopButton},
                            {"_mixer", mixer},
                            {"_infoPanel", *info.panel},
                            {"_upgradeCardAnimation", overlay},
                            {"_columns", 4},
                            {"_cellSpacing", kCellSpacing}});
  // Hides the grid screen alone. The info panel and the overlay are its siblings, not its
  // children, and have their own ways of staying out of sight.
  panelRect.GetGameObject().SetActive(false);

  engine::Handle<CollectionPanel> collection(&panel);
  close.OnClick.Subscribe([collection] {
    if (collection) collection->Close();
  });
  engine::Handle<InfoPanel> infoPanel(info.panel);
  info.close->OnClick.Subscribe([infoPanel] {
    if (infoPanel) infoPanel->Close();
  });
  // The buy button and both advert buttons lead to the same method, which is not told which one
  // was tapped. InfoPanel has to know from its own state which offer it is showing.
  for (engine::Button* button : info.upgradeButtons)
    button->OnClick.Subscribe([infoPanel] {
      if (infoPanel) infoPanel->UpgradeClick();
    });
  return panel;
}

}  // namespace Scenes::Lab

/*
 * Puts the location strip together from sprites and labels, then hands the pieces to the
 * UI::LocationBar that runs them. The root sleeps while the pictures, the track with its fill, the
 * level dots and the banner are built; one SetFields call passes them on by field name, and only
 * then is the root woken. Pictures, dots and numbers go over as lists in build order, so an index
 * there means the same location or level as in the loops below.
 */
#include "scenes/city_ui/location_bar_widget.h"

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/ui/ui_factory.h"
#include "scenes/art/sprites.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiParts;

namespace {

// Sizes in layout units. The rounded boxes are generated at half of them: 48 x 48 for the 96 wide
// picture.
constexpr float kHeight = 130;
constexpr float kPicture = 96;
constexpr float kTrackHeight = 40;
constexpr float kDot = 32;

const Color kTrack{0.03f, 0.02f, 0.08f, 1};
const Color kFill{0.35f, 0.95f, 0.45f, 1};
const Color kDotRim{0.08f, 0.06f, 0.18f, 1};
const Color kDotFace{1, 1, 1, 1};
const Color kNumbers{1, 1, 1, 1};
const Color kBanner{1, 0.85f, 0.3f, 1};

// A location's picture: a badge of its colour with a skyline of its own.
struct LocationLook {
  Color badge;
  Color buildings;
  // Shares of the badge's height less 24: 0.35 of 72 gives a building 25.2 high.
  float heights[3];
};
// Read by picture index. A row too many does not compile, but a row too few does, so a larger
// LOCATION_PICTURES needs its new row here.
constexpr LocationLook kLocations[UI::LocationBar::LOCATION_PICTURES] = {
    {{0.3f, 0.65f, 0.35f, 1}, {0.95f, 0.93f, 0.8f, 1}, {0.35f, 0.5f, 0.3f}},
    {{0.95f, 0.55f, 0.2f, 1}, {0.35f, 0.2f, 0.12f, 1}, {0.55f, 0.8f, 0.45f}},
    {{0.35f, 0.3f, 0.85f, 1}, {0.98f, 0.85f, 0.35f, 1}, {0.7f, 0.95f, 0.6f}}};

// The index is not checked and must be below LOCATION_PICTURES. The buildings stand 12 above the
// badge's bottom, each 21.12 wide and 25.12 after the last, so the third ends at 85.36 of 96; the
// tallest, 0.95, reaches 80.4.
engine::GameObject& LocationPicture(RectTransform& parent, int index) {
  const LocationLook& look = kLocations[index];
  engine::Image& badge = engine::ui::CreateImage("Location" + std::to_string(index + 1), parent,
                                                 {kPicture, kPicture}, look.badge);
  badge.SetSprite(Art::RoundedBox(48, 48, 14));
  badge.SetRaycastTarget(false);
  RectTransform& rect = *badge.GetRectTransform();
  const float width = kPicture * 0.22f;
  for (int i = 0; i < 3; ++i) {
    const float h = (kPicture - 24) * look.heights[i];
    engine::Image& block = engine::ui::CreateImage("Building", rect, {width, h}, look.buildings);
    block.SetRaycastTarget(false);
    Place(*block.GetRectTransform(), {0, 0}, {0, 0}, {14 + i * (width + 4), 12});
  }
  return badge.GetGameObject();
}

}  // namespace

UI::LocationBar& BuildLocationBar(RectTransform& parent, float width) {
  RectTransform& root = engine::ui::CreateElement("LocationBar", parent, {width, kHeight});
  // Built asleep: the bar has its fields before it comes alive, even in a live scene.
  root.GetGameObject().SetActive(false);

  std::vector<engine::FieldValue> icons;
  for (int i = 0; i < UI::LocationBar::LOCATION_PICTURES; ++i) {
    engine::GameObject& picture = LocationPicture(root, i);
    // The pictures share one spot at the strip's left end, and none is hidden here.
    Place(engine::ui::RectOf(picture), kLeft, {0, 0.5f}, {0, 0});
    icons.emplace_back(picture);
  }

  // The track, right of the picture; the dots sit on it from its left end to its right end.
  const float trackWidth = width - kPicture - 40;
  engine::Image& track = engine::ui::CreateImage("Track", root, {trackWidth, kTrackHeight}, kTrack);
  track.SetSprite(Art::RoundedBox(static_cast<int>(trackWidth / 2), 20, 10));
  track.SetRaycastTarget(false);
  RectTransform& bar = Place(*track.GetRectTransform(), kRight, {1, 0.5f}, {-10, 18});
  engine::Image& fill = engine::ui::CreateImage("Progress", bar, {0, 0}, kFill);
  fill.GetRectTransform()->Stretch();
  // Stretched, so the size is relative to the track: the fill stays 4 inside it at each end and 5
  // above and below.
  fill.GetRectTransform()->SetSizeDelta({-8, -10});
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetRaycastTarget(false);

  std::vector<engine::FieldValue> points, names;
  // The spacing that puts the last dot flush with the track's end. A strip 820 wide has a track of
  // 684; with five levels the pitch is 652 / 4 = 163, the last dot starts at 652 and ends at 684.
  // The division needs at least two levels.
  const float pitch = (trackWidth - kDot) / (UI::LocationBar::LEVELS_IN_LOCATION - 1);
  for (int i = 0; i < UI::LocationBar::LEVELS_IN_LOCATION; ++i) {
    engine::Image& dot =
        engine::ui::CreateImage("Level" + std::to_string(i + 1), bar, {kDot, kDot}, kDotRim);
    dot.SetSprite(Art::Disc());
    dot.SetRaycastTarget(false);
    RectTransform& point = Place(*dot.GetRectTransform(), kLeft, {0, 0.5f}, {i * pitch, 0});
    engine::Image& face = engine::ui::CreateImage("Face", point, {kDot - 10, kDot - 10}, kDotFace);
    face.SetSprite(Art::Disc());
    face.SetRaycastTarget(false);
    // As wide as the pitch, so that neighbouring numbers meet without overlapping.
    engine::Text& number = Label("Number", point, {pitch, 44}, "", 34, kNumbers);
    number.GetRectTransform()->SetAnchoredPosition({0, -48});
    points.emplace_back(point);
    names.emplace_back(number);
  }

  engine::Text& banner = Label("NewLocation", root, {width, 60}, "", 44, kBanner);
  // The centre is 101 above the strip's, so the 60 high banner starts 6 above the strip's top
  // edge.
  banner.GetRectTransform()->SetAnchoredPosition({0, kHeight * 0.5f + 36});

  auto& location = root.GetGameObject().AddComponent<UI::LocationBar>();
  engine::SetFields(location, {{"_barRect", bar},
                               {"_progress", fill},
                               {"_newLocationText", banner},
                               {"_levelPoints", points},
                               {"_levelName", names},
                               {"_icons", icons}});
  root.GetGameObject().SetActive(true);
  return location;
}

}  // namespace Scenes::CityUi

/*
 * Draws four small figures out of coloured rectangles and circles. Each builder splits the height
 * into ten units u and gives its sizes and offsets in them, so a figure keeps its proportions at
 * whatever height is asked for. Offsets count from the middle of the element, which reaches from
 * -5u to 5u. Pieces made later lie over earlier ones, so the order of the calls is part of the
 * drawing. The caller gets the figure's root back and places it.
 */
#include "scenes/td_ui/td_figures.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::TdUi {

using CityUi::Block;
using engine::Color;
using engine::RectTransform;

namespace {

const Color kArmour{0.2f, 0.26f, 0.42f, 1};
const Color kVisor{0.55f, 0.85f, 1, 1};
const Color kShield{0.62f, 0.68f, 0.78f, 1};
const Color kOlive{0.42f, 0.5f, 0.24f, 1};
const Color kOliveDark{0.27f, 0.33f, 0.15f, 1};
const Color kTrack{0.14f, 0.14f, 0.16f, 1};
const Color kJeep{0.86f, 0.7f, 0.3f, 1};
const Color kGlass{0.7f, 0.9f, 1, 1};
const Color kStone{0.78f, 0.74f, 0.68f, 1};
const Color kStoneDark{0.56f, 0.52f, 0.48f, 1};
const Color kRoof{0.85f, 0.3f, 0.3f, 1};

}  // namespace

RectTransform& SwatFigure(const std::string& name, RectTransform& parent, float height) {
  RectTransform& figure = CityUi::StickmanFigure(name, parent, height, kArmour);
  const float u = height / 10;
  // The helmet over the head, its visor, and the shield held before the body.
  Block("Helmet", figure, {3 * u, 1.3f * u}, {0, 4.3f * u}, kArmour);
  // The visor spans 3.1u to 3.7u and the helmet starts at 3.65u, so they overlap slightly and no
  // gap shows between them.
  Block("Visor", figure, {2 * u, 0.6f * u}, {0, 3.4f * u}, kVisor);
  Block("Shield", figure, {3 * u, 4.4f * u}, {1.2f * u, -0.2f * u}, kShield);
  Block("Window", figure, {1.8f * u, 0.7f * u}, {1.2f * u, 1.1f * u}, kArmour);
  return figure;
}

RectTransform& TankFigure(const std::string& name, RectTransform& parent, float height) {
  const float u = height / 10;
  RectTransform& figure = engine::ui::CreateElement(name, parent, {16 * u, height});
  // Made before the turret, which hides its inner end: the barrel runs from 0.5u to 7.5u and the
  // turret reaches 2.6u.
  Block("Barrel", figure, {7 * u, 1.1f * u}, {4 * u, 2.2f * u}, kOliveDark);
  Block("Turret", figure, {6.4f * u, 3.2f * u}, {-0.6f * u, 2 * u}, kOlive);
  Block("Hull", figure, {14 * u, 3.2f * u}, {0, -0.8f * u}, kOlive);
  Block("Tracks", figure, {15 * u, 2.6f * u}, {0, -3.4f * u}, kTrack);
  // Centred on i = 2, so the wheels stand at -5.8u, -2.9u, 0, 2.9u and 5.8u, inside the tracks'
  // half width of 7.5u.
  for (int i = 0; i < 5; ++i)
    UiParts::Round("Wheel", figure, 1.8f * u, kOliveDark)
        .GetRectTransform()
        ->SetAnchoredPosition({(i - 2) * 2.9f * u, -3.4f * u});
  return figure;
}

RectTransform& CarFigure(const std::string& name, RectTransform& parent, float height) {
  const float u = height / 10;
  RectTransform& figure = engine::ui::CreateElement(name, parent, {16 * u, height});
  Block("Cabin", figure, {8 * u, 3.6f * u}, {-1.2f * u, 1.8f * u}, kJeep);
  Block("Windscreen", figure, {3 * u, 2.4f * u}, {1.2f * u, 2 * u}, kGlass);
  Block("Body", figure, {15 * u, 3.6f * u}, {0, -1.2f * u}, kJeep);
  // Each hub follows its wheel at the same point, so it lies on top. The wheels reach down to -5u,
  // the element's bottom edge.
  for (const float x : {-4.6f, 4.6f}) {
    UiParts::Round("Wheel", figure, 3.8f * u, kTrack)
        .GetRectTransform()
        ->SetAnchoredPosition({x * u, -3.1f * u});
    UiParts::Round("Hub", figure, 1.5f * u, kShield)
        .GetRectTransform()
        ->SetAnchoredPosition({x * u, -3.1f * u});
  }
  return figure;
}

RectTransform& TowerFigure(const std::string& name, RectTransform& parent, float height) {
  const float u = height / 10;
  RectTransform& figure = engine::ui::CreateElement(name, parent, {6 * u, height});
  Block("Walls", figure, {4.4f * u, 7 * u}, {0, -1.5f * u}, kStone);
  for (int i = 0; i < 3; ++i)
    Block("Merlon", figure, {1.2f * u, 1.2f * u}, {(i - 1) * 1.8f * u, 2.6f * u}, kStoneDark);
  Block("Top", figure, {5.6f * u, 1.2f * u}, {0, 1.6f * u}, kStoneDark);
  // A pennant on a pole above the middle merlon.
  Block("Pole", figure, {0.35f * u, 2.6f * u}, {0, 4.3f * u}, kStoneDark);
  // Starts at 0.15u, just inside the pole's right edge at 0.175u, so the cloth touches the pole.
  Block("Pennant", figure, {1.8f * u, 1.1f * u}, {1.05f * u, 5 * u}, kRoof);
  Block("Door", figure, {1.6f * u, 2.4f * u}, {0, -3.8f * u}, kStoneDark);
  Block("Window", figure, {1 * u, 1.4f * u}, {0, -0.2f * u}, kStoneDark);
  return figure;
}

}  // namespace Scenes::TdUi

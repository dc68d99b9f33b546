/*
 * Builds flat interface figures from coloured images; the stickman's parts are children of one
 * element, so they move with it.
 */
#include "scenes/city_ui/city_figures.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

Image& Block(const std::string& name, RectTransform& parent, const Vector2& size,
             const Vector2& position, const Color& color, float degrees) {
  Image& image = engine::ui::CreateImage(name, parent, size, color);
  image.SetRaycastTarget(false);
  image.GetRectTransform()->SetAnchoredPosition(position);
  if (degrees != 0) image.GetTransform().SetLocalEulerAngles({0, 0, degrees});
  return image;
}

RectTransform& StickmanFigure(const std::string& name, RectTransform& parent, float height,
                              const Color& color) {
  RectTransform& figure = engine::ui::CreateElement(name, parent, {height * 0.7f, height});
  // Every part is measured in tenths of the height, which keeps the proportions at any size: at
  // height 50, u is 5 and the body is 7 by 20.
  const float u = height / 10;
  UiParts::Round("Head", figure, 2.6f * u, color)
      .GetRectTransform()
      ->SetAnchoredPosition({0, 3.5f * u});
  Block("Body", figure, {1.4f * u, 4 * u}, {0, 0.4f * u}, color);
  // Opposite angles mirror the arms, their tops leaning outward.
  Block("LeftArm", figure, {1.1f * u, 3.2f * u}, {-1.4f * u, 1.5f * u}, color, 35);
  Block("RightArm", figure, {1.1f * u, 3.2f * u}, {1.4f * u, 1.5f * u}, color, -35);
  // The legs' signs are the reverse of the arms', so the feet spread apart while the hips stay
  // close.
  Block("LeftLeg", figure, {1.2f * u, 3.6f * u}, {-0.95f * u, -2.9f * u}, color, -20);
  Block("RightLeg", figure, {1.2f * u, 3.6f * u}, {0.95f * u, -2.9f * u}, color, 20);
  return figure;
}

}  // namespace Scenes::CityUi

/*
 * Makes the small interface pieces that screens are put together from, each by creating an element
 * through the engine's UI factory and then styling it. Rounded shapes are drawn as sprites at half
 * the layout size. Decorative parts are taken out of raycasts, so taps reach what lies behind
 * them.
 */
#include "scenes/prefabs/ui_parts.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "game/core/localization/ui_text_localizator.h"
#include "scenes/art/sprites.h"

namespace Scenes::UiParts {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Both anchors are set to the same point, so the element keeps its own size when the parent is
// resized.
RectTransform& Place(RectTransform& rect, const Vector2& anchor, const Vector2& pivot,
                     const Vector2& position) {
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  return rect;
}

// For a size of 300 x 200 and a radius of 40, the border's sprite is 150 x 100 with radius 20 and
// the fill's is 147 x 97 with radius 18. A radius below 4 would make the fill's negative.
engine::Image& Panel(const std::string& name, RectTransform& parent, const Vector2& size,
                     const Color& fill, const Color& edge, int radius) {
  engine::Image& border = engine::ui::CreateImage(name, parent, size, edge);
  border.SetSprite(
      Art::RoundedBox(static_cast<int>(size.x / 2), static_cast<int>(size.y / 2), radius / 2));
  engine::Image& inside =
      engine::ui::CreateImage("Fill", *border.GetRectTransform(), size - Vector2(10), fill);
  inside.SetSprite(Art::RoundedBox(static_cast<int>(size.x / 2) - 3,
                                   static_cast<int>(size.y / 2) - 3, radius / 2 - 2));
  inside.SetRaycastTarget(false);
  return border;
}

engine::Image& IconImage(const std::string& name, RectTransform& parent, Art::Icon icon, float size,
                         const Vector2& position) {
  engine::Image& image = engine::ui::CreateImage(name, parent, {size, size});
  image.SetSprite(Art::IconSprite(icon));
  image.SetRaycastTarget(false);
  image.GetRectTransform()->SetAnchoredPosition(position);
  return image;
}

engine::Text& Label(const std::string& name, RectTransform& parent, const Vector2& size,
                    std::string text, int fontSize, const Color& color,
                    const char* localizationKey) {
  engine::Text& label = engine::ui::CreateText(name, parent, size, std::move(text), fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  label.SetFontStyle(engine::FontStyle::Bold);
  label.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  // Without a key the text stays as passed in, which suits numbers and names.
  if (localizationKey)
    label.GetGameObject().AddComponent<Core::Localization::UITextLocalizator>(localizationKey);
  return label;
}

engine::Button& FaceButton(const std::string& name, RectTransform& parent, const Vector2& size,
                           const Color& color, int radius) {
  // Created white with no caption; the colour then goes on the image that carries the rounded
  // sprite.
  engine::Button& button = engine::ui::CreateButton(name, parent, size, "", Color::White());
  auto* face = button.GetGameObject().GetComponent<engine::Image>();
  face->SetSprite(
      Art::RoundedBox(static_cast<int>(size.x / 2), static_cast<int>(size.y / 2), radius / 2));
  face->SetColor(color);
  return button;
}

}  // namespace Scenes::UiParts

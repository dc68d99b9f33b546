#pragma once
// Interface pieces the game's screens are made of: placing an element on an anchor, rounded
// panels with a border, icons, bold labels (localized when given a key) and buttons with a
// rounded face, drawn with the art kit's sprites and icons.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/art/icons.h"

namespace Scenes::UiParts {

// Anchor points of a parent rectangle.
inline constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f},
    kRight{1, 0.5f}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

// Places an element: anchored at `anchor` of its parent, its pivot at `pivot`.
engine::RectTransform& Place(engine::RectTransform& rect, const engine::Vector2& anchor,
                             const engine::Vector2& pivot, const engine::Vector2& position);

// A rounded panel with a thin border in `edge`; the returned image is the border.
engine::Image& Panel(const std::string& name, engine::RectTransform& parent,
                     const engine::Vector2& size, const engine::Color& fill,
                     const engine::Color& edge, int radius);

// One of the drawn icons, square, taking no taps.
engine::Image& IconImage(const std::string& name, engine::RectTransform& parent, Art::Icon icon,
                         float size, const engine::Vector2& position = {0, 0});

// A bold label that runs over its width rather than wrapping; with a key it shows that key's
// text in the current language.
engine::Text& Label(const std::string& name, engine::RectTransform& parent,
                    const engine::Vector2& size, std::string text, int fontSize,
                    const engine::Color& color, const char* localizationKey = nullptr);

// A button with a rounded face of `color`.
engine::Button& FaceButton(const std::string& name, engine::RectTransform& parent,
                           const engine::Vector2& size, const engine::Color& color, int radius);

}  // namespace Scenes::UiParts

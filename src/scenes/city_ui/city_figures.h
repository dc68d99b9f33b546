#pragma once
// Flat figures the city level's interface draws from plain rectangles: a block, and a stickman in
// a panic (the tallies, the targets hint and the result panels show it).

#include <string>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Scenes::CityUi {

// A plain rectangle that takes no taps, turned by `degrees`.
engine::Image& Block(const std::string& name, engine::RectTransform& parent,
                     const engine::Vector2& size, const engine::Vector2& position,
                     const engine::Color& color, float degrees = 0);

// A stickman `height` tall, centred on its element: round head, body, arms up, legs.
engine::RectTransform& StickmanFigure(const std::string& name, engine::RectTransform& parent,
                                      float height, const engine::Color& color);

}  // namespace Scenes::CityUi

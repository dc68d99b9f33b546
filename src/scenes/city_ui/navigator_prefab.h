#pragma once
// The crowd pointers of a city level (UI::Navigator::Navigator), laid out for 1080 x 1920 and
// read at half that: an invisible frame inside the screen, clear of the top row, on whose
// inscribed ellipse the pointers run, and the hidden pointer every crowd's pointer is copied
// from: a dark badge with the stickmen left and a gold tip turned towards the crowd.

#include "engine/ui/rect_transform.h"
#include "game/ui/navigator.h"

namespace Scenes::CityUi {

// The frame's margins, as the size it gives up in each direction.
inline constexpr float NAVIGATOR_INSET_X = 220, NAVIGATOR_INSET_Y = 700;

UI::Navigator::Navigator& BuildNavigator(engine::RectTransform& hud);

}  // namespace Scenes::CityUi

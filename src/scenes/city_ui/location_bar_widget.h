#pragma once
// The location strip (UI::LocationBar) as the interface shows it: the location's picture on the
// left, the five level dots with their numbers along a filling track, and the "New location!!!"
// banner above. The laboratory shows it in its level panel; the win panel steps it on.

#include "engine/ui/rect_transform.h"
#include "game/ui/location_bar.h"

namespace Scenes::CityUi {

// A strip `width` wide and 130 high, centred in `parent`.
UI::LocationBar& BuildLocationBar(engine::RectTransform& parent, float width);

}  // namespace Scenes::CityUi

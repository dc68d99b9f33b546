#pragma once
// The extra-time offer of a city level (UI::TimeOut), laid out for 1080 x 1920 and read at half
// that: a dark veil, and a card that slides in from above with "Time is up!", the share of the
// chest reached as a bar, the offer's draining countdown, the advert button and, once the
// countdown allows, "No, thanks". Built hidden under the interface's root.

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/time_out.h"

namespace Scenes::CityUi {

// gameUI is the in-level interface the offer hides while it is up.
UI::TimeOut& BuildTimeOutPanel(engine::RectTransform& root, engine::CanvasGroup& gameUI);

}  // namespace Scenes::CityUi

#pragma once
// The quit confirmation of a level (UI::QuitPanel), laid out for 1080 x 1920 and read at half
// that: a veil that darkens the frozen level and a card that slides down with "Leave the level?",
// "Yes" (to the laboratory) and "No" (back to the level); and the pause button of the top row
// (UI::PauseButton), which opens it, as the device's back key does. Built hidden under the
// interface's root.

#include "engine/ui/rect_transform.h"
#include "game/ui/quit_panel.h"

namespace Scenes::CityUi {

UI::QuitPanel& BuildQuitPanel(engine::RectTransform& root);
// At the right of the tallies on the top row of `hud`.
UI::PauseButton& BuildPauseButton(engine::RectTransform& hud, UI::QuitPanel& quitPanel);

}  // namespace Scenes::CityUi

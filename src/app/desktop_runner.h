#pragma once
// The game in a window: the 540 x 960 portrait window, stepped with the real frame time and held
// to at most 60 frames a second (no vertical sync), until the window is closed or --frames have
// run. Focus changes and the close request go to the world.

#include <functional>
#include <string>

#include "app/options.h"

namespace app {

// Whether a window can be opened; why not otherwise.
bool DesktopAvailable(std::string& reason);

// Runs the windowed game. When the window cannot be opened after all, says so and runs
// `headless` instead.
int RunDesktop(const Options& options, const std::function<int()>& headless);

}  // namespace app

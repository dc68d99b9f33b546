#pragma once
// Gives the test process an X display: the one in DISPLAY, or a private Xvfb started for the run
// (and stopped at exit) when DISPLAY is unset and Xvfb is installed.

#include <string>

namespace engine::testing {

// True when a display is there; otherwise why not.
bool EnsureDisplay(std::string& reason);

}  // namespace engine::testing

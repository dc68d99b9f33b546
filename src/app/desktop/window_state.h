#pragma once
// The desktop window between runs: its size as the player last left it is kept in the player's
// preferences and the next run's window opens at it, with the game's title and icon.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/core/world.h"

namespace app {

// Preference keys; the size is stored as "<width>x<height>" in window points.
inline constexpr const char* WINDOW_SIZE_KEY = "window.size";

// The window to open: the kept size from the preferences file (a size that cannot be read is
// reported and the default kept), the title and the icon.
engine::DesktopConfig WindowToOpen(const std::filesystem::path& preferencesFile);

// Keeps the window's size (its windowed size when it is full screen) in the world's preferences,
// which are written at the end of the run.
void KeepWindowState(engine::World& world);

// The game's icon, size x size RGBA pixels with rows top-down: a bubbling flask on the
// laboratory's purple.
std::vector<std::uint8_t> WindowIcon(int size);

}  // namespace app

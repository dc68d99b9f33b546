#pragma once
// Command-line flags of the vexmoor executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/clock.h"
#include "engine/render/screen.h"

namespace app {

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool dev = false;
  bool fps = false;            // print the frame rate each second
  std::optional<long> frames;  // stop after this many frames
  int levels = 0;              // the bot stops after this many city levels; 0: no limit
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;     // empty: $XDG_DATA_HOME/vexmoor
  std::string screenshot;  // PNG written after the last frame
  std::string assetsDir;   // empty: the built-in assets folder
  std::string scene;       // empty: the first scene of the core settings
  int level = 0;           // development: the player's city level from the start; 0: as saved
  // The device clock stands at this moment (development: play a given day); local time is
  // universal time then.
  std::optional<engine::Clock::TimePoint> clock;
  bool gles = false;  // an OpenGL ES 3.0 context, as on a phone
  // Pixels a notch or rounded corners take from each edge, to try a phone's screen on the desktop.
  engine::SafeAreaInsets safeArea;
  std::optional<int> monster;  // the catalogue position of a city level's monster
  bool help = false;
};

// Parses argv; on a bad flag returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app

/*
 * Turns the command line into an Options value, or into one error message for the caller to print.
 * ParseOptions walks the arguments from left to right; a flag that needs a value takes the next
 * argument through a small lambda that moves the index on. Numbers go through ParseNumber, which
 * accepts a text only as a whole, and range checks follow at each flag. The first mistake ends the
 * parse and the partly filled Options is dropped.
 */
#include "app/options.h"

#include <charconv>

namespace app {
namespace {
// The number must use up the whole text: "12" passes, while "", "12x", " 12" and "+12" fail. A
// value too large for T fails as well, as from_chars then reports an error.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// "top,right,bottom,left", each a whole number of pixels from 0 to 10000.
bool ParseSafeArea(const std::string& text, engine::SafeAreaInsets& out) {
  // The order of this array is the order of the flag's values; the loop below fills the edges
  // through it.
  float* edges[] = {&out.top, &out.right, &out.bottom, &out.left};
  std::size_t from = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The first three values end at a comma, the fourth at the end of the text. For "44,0,34,0"
    // the pieces start at 0, 3, 5 and 8. With too few values a comma is not found; with five, the
    // last piece is "4,5" or the like and ParseNumber refuses it.
    const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos) return false;
    int pixels = 0;
    if (!ParseNumber(text.substr(from, comma - from), pixels) || pixels < 0 || pixels > 10000)
      return false;
    *edges[i] = static_cast<float>(pixels);
    // After the fourth value this points past the end of the text, but the loop is over and it is
    // not used again.
    from = comma + 1;
  }
  return true;
}
}  // namespace

// The frame defaults quoted here are set in RunHeadless and have to be changed together with it.
// There the bot's limit grows by 36000 for each level asked for, so --levels 2 gives 108000.
std::string UsageText() {
  return "usage: vexmoor [options]\n"
         "  --headless          run without window or sound device\n"
         "  --autoplay          let the bot play through the input layer (always headless)\n"
         "  --frames N          stop after N frames (headless default: 600, 36000 with "
         "--autoplay)\n"
         "  --levels N          the bot stops after N city levels played to their end\n"
         "  --seed S            seed the random source so a run can be replayed\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "  --assets DIR        read assets from DIR\n"
         "  --screenshot FILE   save what is on screen after the last frame (PNG)\n"
         "  --scene NAME        start in this scene instead of the first one (development)\n"
         "  --level N           development: the player has reached city level N (saved at start)\n"
         "  --clock TIME        development: the device clock stands at TIME\n"
         "                      (2026-12-24T23:59:00Z; local time is universal time)\n"
         "  --gles              draw through OpenGL ES 3.0, as on a phone\n"
         "  --safe-area T,R,B,L keep the interface clear of T, R, B and L pixels at the top,\n"
         "                      right, bottom and left edges (a phone's notch and corners)\n"
         "  --monster N         the city levels' monster: its position in the catalogue, from 0\n"
         "                      (development, with --scene)\n"
         "  --fps               print the frame rate each second\n"
         "  --dev               development switch: no analytics are recorded, the frame rate\n"
         "                      shows on screen\n"
         "  --help              this text\n";
}

// On failure the result is empty and `error` says why; on success `error` is left untouched. A
// flag given twice keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns the argument after the flag and moves i onto it, so the loop's own ++i then passes
    // over it. At the end of the list it sets the error and returns null, which is why the callers
    // just return on null.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--fps") {
      // Does not end the parse: a mistake in a later argument is still reported instead of the
      // help.
      o.fps = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      long n = 0;
      if (!v) return std::nullopt;
      // Zero is allowed and means that no frame is run, which differs from leaving the flag out;
      // hence the local n, stored only once it is valid.
      if (!ParseNumber(*v, n) || n < 0) {
        error = "--frames takes a whole number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--levels") {
      const std::string* v = value("--levels");
      if (!v) return std::nullopt;
      // Parsed straight into the options, which is harmless on failure because `o` is then thrown
      // away.
      if (!ParseNumber(*v, o.levels) || o.levels <= 0) {
        error = "--levels takes a whole number of levels above 0, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--level") {
      const std::string* v = value("--level");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.level) || o.level <= 0) {
        error = "--level takes a level number from 1 on, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.seed)) {
        error = "--seed takes a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      // Tells a given seed of 0 from no seed at all; without the flag, main draws a random one.
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--assets") {
      const std::string* v = value("--assets");
      if (!v) return std::nullopt;
      o.assetsDir = *v;
    } else if (a == "--scene") {
      const std::string* v = value("--scene");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--clock") {
      const std::string* v = value("--clock");
      if (!v) return std::nullopt;
      // A text that cannot be read as a time leaves o.clock empty, and the check below turns that
      // into an error.
      o.clock = engine::ParseUtc(*v);
      if (!o.clock) {
        error = "--clock takes a universal time like 2026-12-24T23:59:00Z, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--safe-area") {
      const std::string* v = value("--safe-area");
      if (!v) return std::nullopt;
      if (!ParseSafeArea(*v, o.safeArea)) {
        error = "--safe-area takes four whole numbers of pixels, top,right,bottom,left, not \"" +
                *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--monster") {
      const std::string* v = value("--monster");
      int n = 0;
      if (!v) return std::nullopt;
      // Position 0 is a real choice, so the option is left unset, not zero, when the flag is
      // missing.
      if (!ParseNumber(*v, n) || n < 0) {
        error = "--monster takes a catalogue position from 0, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.monster = n;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else {
      // Flags match only in full, so "--frames=10" or a bare word ends up here.
      error = "unknown flag \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app

#pragma once
// The desktop platform: one SDL2 window with an OpenGL 3.3 (or OpenGL ES 3.0) context, its event
// pump, and the installation of the window's services (the OpenGL renderer with SDL2_ttf text, and
// SDL input: mouse, first touch, keyboard, gamepad). This header includes no SDL or OpenGL header.
//
// The window keeps the desktop's conventions by itself: F11 switches full screen on and off (the
// key still reaches the input layer), and it remembers its size as the player last left it in a
// window, for the program to open the next run's window at.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

struct DesktopConfig {
  // The window's size in window points; kept within the display's usable area.
  int width = 540;
  int height = 960;
  std::string title = "Vexmoor";
  // The window's icon: iconSize x iconSize pixels, RGBA with 8 bits a channel, rows top-down;
  // none when empty.
  std::vector<std::uint8_t> icon;
  int iconSize = 0;
  std::string assetsDir;  // searched first for fonts/DejaVuSans.ttf
  // An OpenGL ES 3.0 context, as on a phone, instead of desktop OpenGL 3.3 core. The shaders are
  // the same; only their first lines differ.
  bool gles = false;
};

// FocusLost also stands for a minimised window and for the phone sending the app to the
// background; FocusGained for their return.
enum class WindowNotice { Quit, FocusGained, FocusLost };

// Owned by the world (it takes no part in the frame); the renderer and the input share its window.
class DesktopWindow : public Subsystem {
 public:
  struct Core;
  explicit DesktopWindow(std::shared_ptr<Core> core);
  ~DesktopWindow() override;

  // Takes the platform's pending events: input goes to the input system's queue, the rest comes
  // back as notices.
  void PumpEvents(std::vector<WindowNotice>& notices);
  // A monotonic clock in seconds.
  double Seconds() const;
  void Sleep(double seconds) const;
  Vector2 DrawableSize() const;
  // The OpenGL implementation in use ("llvmpipe ..." under Mesa's software renderer).
  std::string RendererName() const;
  std::string Title() const;

  bool IsFullscreen() const;
  // Full screen at the desktop's resolution, or back to the window it was.
  void SetFullscreen(bool fullscreen);
  // The window's size in window points the last time it was not full screen.
  Vector2 WindowedSize() const;

 private:
  std::shared_ptr<Core> core_;
};

// Whether a window can be opened at all (a video device is there). Fills reason when not.
bool DesktopDisplayAvailable(std::string& reason);

// Opens the window and installs the window, the render system on OpenGL and the input system on
// SDL. False with the reason when no window or context could be made; nothing is installed then.
bool InstallDesktopServices(World& world, const DesktopConfig& config, std::string& error);

}  // namespace engine

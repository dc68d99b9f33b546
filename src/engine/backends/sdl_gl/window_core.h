#pragma once
// Inside the desktop backend only: the SDL window, its OpenGL context and the input it collects.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/backends/sdl_gl/gl_api.h"
#include "engine/input/input_backend.h"

namespace engine {

// Whether SDL's current video driver shows windows to someone (its offscreen and dummy drivers do
// not).
bool VideoDriverShowsWindows();

struct DesktopWindow::Core {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  gl::Api gl;
  std::vector<InputEvent> input;
  SDL_GameController* pad = nullptr;
  SDL_JoystickID padId = -1;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  Vector2 windowedSize{0, 0};

  Core() = default;
  Core(const Core&) = delete;
  ~Core();

  static std::shared_ptr<Core> Open(const DesktopConfig& config, std::string& error);
  void Pump(std::vector<WindowNotice>& notices);
  void LoseFocus(std::vector<WindowNotice>& notices);
  Vector2 DrawableSize() const;
  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);
  // Notes the window's size while it is a window (not while it is full screen).
  void NoteWindowedSize();
  // Window coordinates (top-left origin, in window points) to screen pixels (bottom-left origin).
  Vector2 ToScreen(float x, float y) const;
};

}  // namespace engine

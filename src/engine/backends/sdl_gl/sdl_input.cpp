/*
 * Moves the window's pending input events to the end of the caller's list, oldest first.
 */
#include "engine/backends/sdl_gl/sdl_input.h"

#include "engine/backends/sdl_gl/window_core.h"

namespace engine {

void SdlInput::Poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), window_->input.begin(), window_->input.end());
  window_->input.clear();
}

}  // namespace engine

#pragma once
// Input from the desktop window: the events its pump collected, handed to the input system.

#include <memory>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/input/input_backend.h"

namespace engine {

class SdlInput : public InputBackend {
 public:
  explicit SdlInput(std::shared_ptr<DesktopWindow::Core> window) : window_(std::move(window)) {}
  void Poll(std::vector<InputEvent>& out) override;

 private:
  std::shared_ptr<DesktopWindow::Core> window_;
};

}  // namespace engine

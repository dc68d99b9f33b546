#pragma once
// Tells taps on the interface from taps on the world behind it, and reads the back key.

namespace engine {
class Component;
}

namespace Core::Tools {

class Extention {
 public:
  Extention() = delete;

  // True when the pointer is over an element of a screen canvas (overlay or camera canvas);
  // elements of canvases placed in the world do not count. The component is not used: callers
  // pass the one that is handling the tap.
  static bool IsPointerOverUIObject(const engine::Component* component = nullptr);

  // Whether the device's back button went down this frame: Esc on a desktop, the phone's back
  // button through the same input.
  static bool IsBackPressed();
};

}  // namespace Core::Tools

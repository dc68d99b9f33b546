#pragma once
// Where input comes from: the platform's events (SDL on desktop and phones) or a script (tests and
// bots). The input system drains the backend once per frame, at the start of the frame.

#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    GamepadAxisMoved,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadConnected,
    GamepadDisconnected,
    // The window lost the focus: everything held counts as released.
    FocusLost,
    // Steering from a script or bot (position holds the deflection), added without dead zone.
    Steer,
  };
  Type type = Type::PointerMove;
  Vector2 position{0};  // screen pixels, origin bottom left, y up
  KeyCode key = KeyCode::None;
  GamepadAxis axis = GamepadAxis::LeftX;
  GamepadButton button = GamepadButton::South;
  float value = 0;  // axis value, -1..1 (sticks: +y is up)

  static InputEvent Pointer(Type type, const Vector2& position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
  }
  static InputEvent KeyEvent(Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
  static InputEvent Axis(GamepadAxis axis, float value) {
    InputEvent e;
    e.type = Type::GamepadAxisMoved;
    e.axis = axis;
    e.value = value;
    return e;
  }
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends the events that arrived since the last call, oldest first.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine

#pragma once
// Static access to the current world's input, for game code that reads the pointer or keys
// directly. Everything reads as released when no input is installed.

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

class InputSystem;

class Input {
 public:
  static InputSystem* Get();

  // Button 0 is the mouse's left button or the first touch.
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vector2 MousePosition();
  static int TouchCount();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKeyDown();

  static Vector2 MoveVector();
};

}  // namespace engine

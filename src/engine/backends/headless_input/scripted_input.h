#pragma once
// Input from a script, for tests and bots. Calls queue events that the input system takes at the
// start of the next frame, in the order they were made: a Press and a Release before the same
// frame make a tap within that frame; across frames they make a press that is held in between.

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_system.h"

namespace engine {

class ScriptedInput : public InputBackend {
 public:
  void Press(const Vector2& screenPoint);
  void MoveTo(const Vector2& screenPoint);
  // Lifts the pointer where it is, or after moving it to the point.
  void Release();
  void Release(const Vector2& screenPoint);
  // Press and release at the point, both in the next frame.
  void Tap(const Vector2& screenPoint);

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Steers as a stick would, each axis -1..1 and no dead zone (the joystick follows); zero lets
  // go.
  void SetStick(const Vector2& deflection);
  void Send(const InputEvent& event) { queue_.push_back(event); }

  bool PointerHeld() const { return held_; }
  Vector2 PointerPosition() const { return position_; }

  void Poll(std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> queue_;
  Vector2 position_{0};
  bool held_ = false;
};

// Installs the input system on a scripted backend and returns the script, which the world also
// offers as a service (Get<ScriptedInput>()).
ScriptedInput& InstallScriptedInput(World& world);

}  // namespace engine

/*
 * Turns scripted calls into input events, which wait in a queue until Poll hands them over in call
 * order. The pointer calls also keep the last position and whether it is held.
 */
#include "engine/backends/headless_input/scripted_input.h"

namespace engine {

void ScriptedInput::Press(const Vector2& p) {
  position_ = p;
  held_ = true;
  queue_.push_back(InputEvent::Pointer(InputEvent::Type::PointerDown, p));
}

void ScriptedInput::MoveTo(const Vector2& p) {
  position_ = p;
  queue_.push_back(InputEvent::Pointer(InputEvent::Type::PointerMove, p));
}

void ScriptedInput::Release() { Release(position_); }

void ScriptedInput::Release(const Vector2& p) {
  position_ = p;
  held_ = false;
  queue_.push_back(InputEvent::Pointer(InputEvent::Type::PointerUp, p));
}

// Both events wait in the same queue, so one Poll delivers the press and the release together.
void ScriptedInput::Tap(const Vector2& p) {
  Press(p);
  Release(p);
}

void ScriptedInput::KeyDown(KeyCode key) {
  queue_.push_back(InputEvent::KeyEvent(InputEvent::Type::KeyDown, key));
}

void ScriptedInput::KeyUp(KeyCode key) {
  queue_.push_back(InputEvent::KeyEvent(InputEvent::Type::KeyUp, key));
}

void ScriptedInput::SetStick(const Vector2& d) {
  queue_.push_back(InputEvent::Pointer(InputEvent::Type::Steer, d));
}

// Appends to what out already holds, then empties the queue so each event is delivered once.
void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

ScriptedInput& InstallScriptedInput(World& world) {
  auto backend = std::make_unique<ScriptedInput>();
  // Taken before the move, which passes on ownership but leaves the object where it is.
  ScriptedInput& script = *backend;
  InstallInput(world, std::move(backend));
  world.Provide<ScriptedInput>(script);
  return script;
}

}  // namespace engine

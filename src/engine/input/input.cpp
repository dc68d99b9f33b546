/*
 * Static shortcuts that look up the current world's InputSystem on each call and forward the
 * question to it. Without a current world Get returns null, which the other methods answer with
 * false, zero or a zero vector. Nothing is kept between calls, so the answers follow whichever
 * world is current.
 */
#include "engine/input/input.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

InputSystem* Input::Get() {
  World* world = World::Current();
  return world ? world->Get<InputSystem>() : nullptr;
}

bool Input::GetMouseButton(int button) {
  const InputSystem* in = Get();
  return button == 0 && in && in->PointerHeld();
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* in = Get();
  return button == 0 && in && in->PointerDown();
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* in = Get();
  return button == 0 && in && in->PointerUp();
}

Vector2 Input::MousePosition() {
  const InputSystem* in = Get();
  return in ? in->PointerPosition() : Vector2{0, 0};
}

// Only one pointer is followed, so this is 0 or 1, and a held mouse button counts as a touch.
int Input::TouchCount() {
  const InputSystem* in = Get();
  return in && in->PointerHeld() ? 1 : 0;
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* in = Get();
  return in && in->KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* in = Get();
  return in && in->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* in = Get();
  return in && in->KeyUp(key);
}

bool Input::AnyKeyDown() {
  const InputSystem* in = Get();
  return in && in->AnyKeyDown();
}

Vector2 Input::MoveVector() {
  const InputSystem* in = Get();
  return in ? in->MoveVector() : Vector2{0, 0};
}

}  // namespace engine

#pragma once
// The input layer as a world service. At the start of every frame it drains its backend and keeps
// the state of the pointer (the mouse or the first touch), the keyboard and a gamepad: held, went
// down this frame, came up this frame.
//
// Taps: when the pointer goes down, the interface is asked first (the world's PointerRaycaster);
// the topmost element hit takes the press (given to its nearest PointerEventReceiver, see
// pointer_receiver.h). Only when no element is hit does the press go to the world: a ray from the
// cameras (highest depth first) through the pointer, cast with the physics' WorldRaycaster when
// there is one, otherwise tested against the renderers' world bounds. Every enabled component of
// the object hit gets OnPointerDown; the same object gets OnPointerUp when the pointer comes up,
// and OnPointerClick when it comes up over that same object. Objects on the "Ignore Raycast" and
// "UI" layers are not tapped through the world.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_backend.h"
#include "engine/input/key.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class Camera;
class GameObject;

class InputSystem : public Subsystem {
 public:
  static constexpr float kStickDeadZone = 0.2f;

  explicit InputSystem(std::unique_ptr<InputBackend> backend);
  ~InputSystem() override;

  InputBackend& Backend() { return *backend_; }

  // ---- pointer ----
  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  Vector2 PointerPosition() const { return pointerPosition_; }
  // Movement during this frame.
  Vector2 PointerDelta() const { return pointerDelta_; }
  // The press in progress (or the last one), as handlers saw it.
  const PointerEventData& Pointer() const { return data_; }

  // ---- keyboard ----
  bool KeyHeld(KeyCode key) const { return keys_[Index(key)]; }
  bool KeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
  bool KeyUp(KeyCode key) const { return keysUp_[Index(key)]; }
  bool AnyKeyDown() const { return anyKeyDown_; }

  // ---- gamepad ----
  bool GamepadConnected() const { return gamepadConnected_; }
  float GamepadAxisValue(GamepadAxis axis) const { return axes_[static_cast<int>(axis)]; }
  bool GamepadButtonHeld(GamepadButton b) const { return buttons_[static_cast<int>(b)]; }
  bool GamepadButtonDown(GamepadButton b) const { return buttonsDown_[static_cast<int>(b)]; }

  // Steering from the arrow keys, WASD, the gamepad's left stick (with its dead zone) and scripted
  // steering, inside the unit circle.
  Vector2 MoveVector() const;

  void OnInput(World& world) override;

  // The object a press at this point would reach (interface first, then the world), without
  // delivering anything.
  GameObject* PickTarget(World& world, const Vector2& screenPoint, bool& overInterface);

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  void HandleEvent(World& world, const InputEvent& e);
  void Press(World& world, const Vector2& p);
  void Move(const Vector2& p);
  void Release(World& world, const Vector2& p, bool cancelled);
  GameObject* PickWorld(World& world, const Vector2& p);

  std::unique_ptr<InputBackend> backend_;
  std::vector<InputEvent> events_;

  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vector2 pointerPosition_{0}, pointerDelta_{0};
  PointerEventData data_;
  engine::Handle<GameObject> pressTarget_;

  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  std::array<bool, kKeys> keys_{}, keysDown_{}, keysUp_{};
  bool anyKeyDown_ = false;

  Vector2 steer_{0};
  bool gamepadConnected_ = false;
  std::array<float, static_cast<int>(GamepadAxis::Count)> axes_{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> buttons_{}, buttonsDown_{};
};

InputSystem& InstallInput(World& world, std::unique_ptr<InputBackend> backend);

}  // namespace engine

#pragma once
// The floating joystick: it sits on an area of the screen (its own rectangle, which must be hit by
// taps, e.g. a transparent image); where the pointer goes down inside it the background appears,
// the handle follows the pointer within the background's radius, and the direction is the handle's
// offset over that radius, each axis in -1..1 (a deflection shorter than the dead zone reads as
// none). The background is shown only while the joystick is held. Without a pointer on it, the
// arrow keys, WASD and the gamepad's left stick drive it (the background then shows at its resting
// place).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_receiver.h"

namespace engine {

class RectTransform;

class FloatingJoystick : public Component, public PointerEventReceiver {
 public:
  FloatingJoystick() = default;
  FloatingJoystick(const FloatingJoystick&) = default;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  // Held by a pointer or by the keys or stick; the background is shown exactly then.
  bool IsHeld() const { return pointerHeld_ || deviceHeld_; }

  RectTransform* Background() const;
  void SetBackground(RectTransform* rect);
  RectTransform* HandleRect() const;
  void SetHandleRect(RectTransform* rect);
  // How far the handle may travel, in background radii.
  float HandleRange() const { return handleRange_; }
  void SetHandleRange(float range) { handleRange_ = range < 0 ? 0 : range; }
  // Deflections (0..1 of the radius) below this read as zero.
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float zone) { deadZone_ = math::Clamp01(zone); }

  // Lets go at once, as if the pointer had been lifted.
  void Release();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void FollowPointer(const Vector2& screenPoint);
  void SetInput(const Vector2& raw);
  void Show(bool shown);

  engine::Handle<RectTransform> background_;
  engine::Handle<RectTransform> handle_;
  Vector2 restPosition_{0};
  Vector2 input_{0};
  Vector2 centreScreen_{0};
  float handleRange_ = 1;
  float deadZone_ = 0;
  bool pointerHeld_ = false;
  bool deviceHeld_ = false;
};

}  // namespace engine

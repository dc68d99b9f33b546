/*
 * Turns a pointer press or the input system's move vector into one clamped direction, and places a
 * background and a handle to match. A press fixes the centre in screen space; drags are then
 * measured from it by FollowPointer and passed to SetInput, where the direction is written. Two
 * flags record who holds the stick: a pointer takes over from the device, and Update leaves the
 * device unread until the pointer lets go.
 */
#include "engine/ui/floating_joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void FloatingJoystick::SetBackground(RectTransform* rect) {
  background_ = rect;
  // The place the rectangle has now becomes the one Show(false) returns it to.
  if (rect) restPosition_ = rect->AnchoredPosition();
  if (HasAwoken()) Show(IsHeld());
}

void FloatingJoystick::SetHandleRect(RectTransform* rect) { handle_ = rect; }

void FloatingJoystick::Awake() {
  if (RectTransform* bg = background_.Get()) restPosition_ = bg->AnchoredPosition();
  Show(false);
}

void FloatingJoystick::OnDisable() {
  pointerHeld_ = deviceHeld_ = false;
  SetInput({0, 0});
  Show(false);
}

void FloatingJoystick::Release() {
  pointerHeld_ = deviceHeld_ = false;
  SetInput({0, 0});
  Show(false);
}

void FloatingJoystick::Show(bool shown) {
  if (RectTransform* bg = background_.Get()) {
    if (!shown) bg->SetAnchoredPosition(restPosition_);
    // A background on the joystick's own object stays active, since switching it off would switch
    // off the joystick too.
    if (&bg->GetGameObject() != &GetGameObject()) bg->GetGameObject().SetActive(shown);
  }
}

void FloatingJoystick::SetInput(const Vector2& raw) {
  const float len = glm::length(raw);
  Vector2 v = len > 1 ? raw / len : raw;
  // The dead zone is a cut without rescaling: with a zone of 0.2, a length of 0.19 reads as zero
  // and 0.21 stays 0.21.
  if (len < deadZone_ || len < 1e-6f) v = {0, 0};
  input_ = v;
  if (RectTransform* handle = handle_.Get()) {
    const RectTransform* bg = background_.Get();
    const float radius = bg ? bg->Width() * 0.5f : 0;
    // Works in the background's own units, not screen pixels: a width of 200 and a range of 1 put
    // full deflection 100 units out.
    handle->SetAnchoredPosition(input_ * radius * handleRange_);
  }
}

void FloatingJoystick::FollowPointer(const Vector2& screenPoint) {
  const RectTransform* bg = background_.Get();
  if (!bg) return;
  // The background's radius on the screen: its centre to the middle of its right edge.
  Vector3 corners[4];
  bg->GetWorldCorners(corners);
  const Vector2 right = bg->WorldToScreen((corners[2] + corners[3]) * 0.5f);
  const Vector2 left = bg->WorldToScreen((corners[0] + corners[1]) * 0.5f);
  const float radius = glm::length(right - left) * 0.5f;
  if (radius <= 1e-4f) return SetInput({0, 0});
  SetInput((screenPoint - centreScreen_) / radius);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& data) {
  deviceHeld_ = false;
  pointerHeld_ = true;
  if (RectTransform* bg = background_.Get()) {
    Show(true);
    // Move the background so that its pivot lands under the pointer.
    if (const RectTransform* area = bg->ParentRect()) {
      Vector2 local;
      if (area->ScreenPointToLocal(data.position, local)) {
        const Vector3 at = bg->GetTransform().LocalPosition();
        // Shifting by the difference between pointer and pivot makes the anchors irrelevant: pivot
        // at 50, pointer at 80, anchored position 10 becomes 40.
        bg->SetAnchoredPosition(bg->AnchoredPosition() + local - Vector2(at.x, at.y));
      }
    }
    // Read after the move, because drags are measured from where the background ends up.
    centreScreen_ = bg->ScreenPosition();
  } else {
    centreScreen_ = data.position;
  }
  FollowPointer(data.position);
}

void FloatingJoystick::OnDrag(const PointerEventData& data) {
  if (pointerHeld_) FollowPointer(data.position);
}

void FloatingJoystick::OnPointerUp(const PointerEventData&) {
  // After Release or OnDisable the pointer may still be down; its later lift must not end a hold
  // the device has begun since.
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  SetInput({0, 0});
  Show(false);
}

void FloatingJoystick::Update() {
  if (pointerHeld_) return;
  const InputSystem* input = GetWorld() ? GetWorld()->Get<InputSystem>() : nullptr;
  const Vector2 v = input ? input->MoveVector() : Vector2{0, 0};
  if (glm::length(v) > 1e-4f) {
    if (!deviceHeld_) {
      deviceHeld_ = true;
      Show(true);
    }
    SetInput(v);
  } else if (deviceHeld_) {
    deviceHeld_ = false;
    SetInput({0, 0});
    Show(false);
  }
}

RectTransform* FloatingJoystick::Background() const { return background_.Get(); }
RectTransform* FloatingJoystick::HandleRect() const { return handle_.Get(); }

}  // namespace engine

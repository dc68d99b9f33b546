#pragma once
// The base of the interface's controls: an interactable flag (also switched off by canvas groups
// above), a target graphic tinted for the pressed and disabled looks, and the pointer that is
// pressing it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_receiver.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component, public PointerEventReceiver {
 public:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable and not switched off by a canvas group.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  RectTransform* GetRectTransform() const;

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Color PressedTint() const { return pressedTint_; }
  void SetPressedTint(const Color& c) { pressedTint_ = c; }
  Color DisabledTint() const { return disabledTint_; }
  void SetDisabledTint(const Color& c) { disabledTint_ = c; }

  void Awake() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Handle<Graphic> targetGraphic_;
  Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine

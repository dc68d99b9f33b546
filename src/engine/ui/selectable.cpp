/*
 * Turns pointer presses and the interactable state into a tint on one target graphic. Press and
 * release only record a flag; LateUpdate combines it with the current answer of the canvas groups
 * and writes the tint, so a group that changes shows up without telling the control.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  // Drops a press in progress, so switching back on while the pointer is still held does not bring
  // the pressed tint back.
  if (!v) pressed_ = false;
}

RectTransform* Selectable::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::For(GetGameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

void Selectable::Awake() {
  // A graphic assigned before Awake is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic_.Get()) g->SetTint(Color::White());
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic_.Get();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledTint_);
  else if (pressed_)
    g->SetTint(pressedTint_);
  else
    g->SetTint(Color::White());
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic_.Get(); }

}  // namespace engine

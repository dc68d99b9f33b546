/*
 * Holds an on/off state and mirrors it in whether the graphic's object is active. Clicks go
 * through SetIsOn, which updates the graphic before it raises the event.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetOnGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  // A graphic on the toggle's own object is left alone, since switching that object off would take
  // the toggle with it.
  if (Graphic* g = graphic_.Get())
    if (&g->GetGameObject() != &GetGameObject()) g->GetGameObject().SetActive(isOn_);
}

Graphic* Toggle::OnGraphic() const { return graphic_.Get(); }

}  // namespace engine

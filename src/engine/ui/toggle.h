#pragma once
// A switch: each click flips it; its graphic (a check mark, a knob) is shown while it is on.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Toggle() = default;
  Toggle(const Toggle&) = default;

  Event<bool> OnValueChanged;

  bool IsOn() const { return isOn_; }
  // Raises OnValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Shown while on (its object is switched on and off).
  Graphic* OnGraphic() const;
  void SetOnGraphic(Graphic* graphic);

  void Awake() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowState();
  Handle<Graphic> graphic_;
  bool isOn_ = false;
};

}  // namespace engine

#pragma once
// A button: a click is a press and a release on the same button while it is interactable.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> OnClick;

  // Raises OnClick as a tap would (nothing while not interactable).
  void Click();

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine

/*
 * Routes pointer clicks and direct calls through one interactable check.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (IsInteractable()) OnClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine

#pragma once
// Marks a component as the one that takes the pointer for its object: a tap on an interface
// element goes to the nearest object, from the element up through its parents, that carries a
// PointerEventReceiver (the buttons, switches, sliders and the joystick are ones), or to the
// element itself when none does. Receivers also get the drag of the pointer that pressed them.

namespace engine {

struct PointerEventData;

class PointerEventReceiver {
 public:
  virtual ~PointerEventReceiver() = default;
  // The first movement of a pressed pointer, every movement after it, and its release after a
  // drag.
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine

#pragma once
// The tap zone of one mixer slot: a tap on it sends the slot's ingredient back to the conveyor.
// Taps that land on the interface, and every tap while the first-mix tutorial is pending, are
// ignored.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace Labaratory::MainComputer {

class ReturnIngradientCollider : public engine::Component {
 public:
  ReturnIngradientCollider() = default;
  explicit ReturnIngradientCollider(engine::Collider& collider);

  // Switches the tap zone on or off.
  void SetActive(bool active);
  bool IsActive() const;

  engine::Event<> OnClicked;

  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  engine::Handle<engine::Collider> _collider;
};

}  // namespace Labaratory::MainComputer

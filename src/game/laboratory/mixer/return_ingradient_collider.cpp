/*
 * Turns accepted clicks on one slot's collider into OnClicked, to which Mixer subscribes in Awake;
 * Mixer enables the collider when its slot is filled and disables it when a return starts.
 */
#include "game/laboratory/mixer/return_ingradient_collider.h"

#include "engine/physics/collider.h"
#include "game/core/device/extention.h"
#include "game/progress/tutorial.h"

namespace Labaratory::MainComputer {

ReturnIngradientCollider::ReturnIngradientCollider(engine::Collider& collider)
    : _collider(&collider) {}

void ReturnIngradientCollider::SetActive(bool active) {
  if (_collider) _collider->SetEnabled(active);
}

// Without a collider the zone reads as inactive.
bool ReturnIngradientCollider::IsActive() const { return _collider && _collider->IsEnabled(); }

void ReturnIngradientCollider::OnPointerClick(const engine::PointerEventData&) {
  if (Core::Tools::Extention::IsPointerOverUIObject(this) || Tutorial::FirstMixTutorial()) return;
  OnClicked.Raise();
}

}  // namespace Labaratory::MainComputer

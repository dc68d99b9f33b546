/*
 * Casts the pointer's position through the world's raycaster and looks for a screen-space hit; the
 * back button check is a plain test of two keys.
 */
#include "game/core/device/extention.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_raycaster.h"

namespace Core::Tools {

bool Extention::IsPointerOverUIObject(const engine::Component*) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  auto* input = world->Get<engine::InputSystem>();
  auto* raycaster = world->Get<engine::PointerRaycaster>();
  // Without these services the pointer counts as over nothing.
  if (!input || !raycaster) return false;
  std::vector<engine::PointerHit> hits;
  raycaster->RaycastPointer(input->PointerPosition(), hits);
  // One such hit is enough wherever it stands in the list.
  for (const engine::PointerHit& hit : hits)
    if (hit.screenSpace) return true;
  return false;
}

bool Extention::IsBackPressed() {
  return engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
         engine::Input::GetKeyDown(engine::KeyCode::Back);
}

}  // namespace Core::Tools

#pragma once
// The laboratory's animation state machines: one of each in a world, shared by every animator
// that runs it.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace Scenes::Lab {

// A slot light: "Show" grows it in, "Idle" breathes, the trigger "Hide" shrinks it away.
std::shared_ptr<const engine::AnimatorController> SlotLightController();
// A machine control: the bool "IsActive" pops it in (then it pulses gently) or shrinks it away.
std::shared_ptr<const engine::AnimatorController> ControlController();
// A marker: the bool "IsAvailable" pops it in (then it pulses) or shrinks it away.
std::shared_ptr<const engine::AnimatorController> MarkerController();
// The blank test figure: idles with a slow bob of its "Body"; the trigger "Shot" jolts it.
std::shared_ptr<const engine::AnimatorController> BlankController();
// The monster-name banner: pops in, then sways.
std::shared_ptr<const engine::AnimatorController> BannerController();
// An attention pulse of the object's scale, for offers.
std::shared_ptr<const engine::AnimatorController> PulseController();
// A pointing finger: its child "Tip" bobs along the finger's y axis by `amplitude`.
std::shared_ptr<const engine::AnimatorController> FingerController(float amplitude);
// A slow turn of the child "Figure" about the vertical axis (holograms on their projector).
std::shared_ptr<const engine::AnimatorController> SpinController();
// The new-ingredient panel: "Show" pops it in and plays its sound, the trigger "OnHide" closes it;
// the end of the closing calls the panel's OnClosed.
std::shared_ptr<const engine::AnimatorController> PresentationController();

}  // namespace Scenes::Lab

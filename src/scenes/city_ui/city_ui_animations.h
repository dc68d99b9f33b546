#pragma once
// The animation state machines of a city level's interface: one of each in a world, shared by
// every animator that runs it.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace Scenes::CityUi {

// The level clock: while the bool "IsTimeOut" is on its child "Dial" throbs.
std::shared_ptr<const engine::AnimatorController> ClockWarningController();
// The red glow behind the clock: nothing while "IsTimeOut" is off, a pulsing glow while on.
std::shared_ptr<const engine::AnimatorController> AlarmController();
// A tally's pop: the state "Pop" grows it and settles it back; it rests in "Idle".
std::shared_ptr<const engine::AnimatorController> PopController();
// The win mark once the win share is reached: its child "Flag" bounces for the rest of the level.
std::shared_ptr<const engine::AnimatorController> FinishReachedController();
// The level's start overlay: the children "Title" and "Tutorial" pop in and out. "ShowTutorial"
// brings the tutorial in; "Hide" (or, with the tutorial shown, "HideTutorial") sends everything
// away, calling the overlay's SendClockToPlace at its start and DisableAnimation at its end.
std::shared_ptr<const engine::AnimatorController> StartOverlayController();

}  // namespace Scenes::CityUi

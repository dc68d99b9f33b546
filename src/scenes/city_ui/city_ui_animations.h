#pragma once
// The animation state machines of a city level's interface: one of each in a world, shared by
// every animator that runs it.

#include <memory>

#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"

namespace Scenes::CityUi {

// A cue that calls a step of the panel component on the animated object.
template <class Panel>
engine::AnimationCue::Handler Step(void (Panel::*step)()) {
  return [step](engine::GameObject& object, const engine::AnimationCue&) {
    if (auto* panel = object.GetComponent<Panel>()) (panel->*step)();
  };
}

// How long a result card takes to pop in, and the pop itself; a child held at a scale.
inline constexpr float CARD_IN = 0.35f;
engine::AnimationTrack CardPop();
engine::AnimationTrack Held(float scale);

// The end of a won level's timeline after its counting state `countState`: it waits with
// "Card/NextButton" hidden until UI::DoubledCoinsOffer's ON_COMPLETE pops it in, and
// HIDE_REWARDED sends "Card/RewardedButton" away. Declares the offer's parameters.
void AddDoubledCoinsEnd(engine::AnimatorController& c, const char* countState);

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

// The extra-time offer's countdown: its child "Ring" drains (the animator's float "Fill") over
// TIME_OUT_COUNTDOWN seconds, calling the timer's NeedNoThanks after TIME_OUT_NO_THANKS seconds
// and EndedTime at the end, then rests.
inline constexpr float TIME_OUT_COUNTDOWN = 6;
inline constexpr float TIME_OUT_NO_THANKS = 2;
inline constexpr const char* TIME_OUT_FILL = "Fill";
std::shared_ptr<const engine::AnimatorController> TimeOutTimerController();

// A sign that throbs about its full size for as long as its animator runs.
std::shared_ptr<const engine::AnimatorController> ThrobController();

// The win panel's timeline: its child "Card" pops in, the steps of UI::WinPanel run in their
// order, "Card/Monster" pops in for the card it gives, and it waits. "OnComplete" pops
// "Card/NextButton" in; "HideRewarded" sends "Card/RewardedButton" away.
std::shared_ptr<const engine::AnimatorController> WinPanelController();
// The fail panel's timeline: the card pops in, the steps of UI::FailPanel at their times, then
// its buttons "Card/Buttons" pop in.
std::shared_ptr<const engine::AnimatorController> FailPanelController();

}  // namespace Scenes::CityUi

/*
 * Builds the interface's animation state machines in code: parameters, states with scale tracks,
 * timed cues and the transitions between them. Each controller is made inside Art::Once and handed
 * out as const, so it holds nothing about a particular panel; cue handlers look the component up
 * on the object they are given. Tracks with a path, such as "Card/NextButton", find children by
 * name, so renaming an object in a prefab means changing it here too. Parameters steer the
 * machines, and cues call back into the game components at set times.
 */
#include "scenes/city_ui/city_ui_animations.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/city/level/start_game_animation.h"
#include "game/city/level/timer.h"
#include "game/ui/fail_panel.h"
#include "game/ui/level_result.h"
#include "game/ui/stickmens_counter.h"
#include "game/ui/time_out.h"
#include "game/ui/win_panel.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"

namespace Scenes::CityUi {

using Art::ScaleThrough;
using engine::AnimatorController;
using Game::StartGameAnimation;

namespace {

// Empty tags, used only as the template argument of Art::Once: each machine has its own type,
// which keeps the shared controllers apart.
struct ClockWarningControllers {};
struct AlarmControllers {};
struct PopControllers {};
struct FinishReachedControllers {};
struct StartOverlayControllers {};
struct TimeOutTimerControllers {};
struct WinPanelControllers {};
struct ThrobControllers {};
struct FailPanelControllers {};

// Two states on the warning flag: `calm` while it is off, `warning` while it is on.
std::shared_ptr<AnimatorController> WarningMachine(engine::AnimationTrack calm,
                                                   engine::AnimationTrack warning, float beat) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool(Game::Timer::IS_TIME_OUT);
  c->AddState("Calm", 0.1f, true).AddTrack(std::move(calm));
  // `beat` is the length of the loop and has to match the warning track's last key (0.5 s for both
  // callers), so that the throb restarts as soon as it has settled.
  c->AddState("Warning", beat, true).AddTrack(std::move(warning));
  c->AddTransition("Calm", "Warning").IfTrue(Game::Timer::IS_TIME_OUT);
  c->AddTransition("Warning", "Calm").IfFalse(Game::Timer::IS_TIME_OUT);
  return c;
}

void CallOverlay(engine::GameObject& overlay, void (StartGameAnimation::*cue)()) {
  if (auto* animation = overlay.GetComponent<StartGameAnimation>()) (animation->*cue)();
}

}  // namespace

engine::AnimationTrack CardPop() { return ScaleThrough({{0, 0}, {0.25f, 1.06f}, {CARD_IN, 1}}); }
engine::AnimationTrack Held(float scale) { return ScaleThrough({{0, scale}, {0.1f, scale}}); }

// Appends to a controller that already has `countState`, since the first transition starts there.
// ON_COMPLETE is a bool: if it comes on during the count and stays on, Wait passes straight to
// Complete.
void AddDoubledCoinsEnd(AnimatorController& c, const char* countState) {
  using Offer = UI::DoubledCoinsOffer;
  c.AddBool(Offer::IS_REWARDED_READY);
  c.AddBool(Offer::ON_COMPLETE);
  c.AddTrigger(Offer::HIDE_REWARDED);
  c.AddState("Wait", 0.1f, true).AddTrack(Held(0).At("Card/NextButton"));
  c.AddState("Complete", 0.3f)
      .AddTrack(ScaleThrough({{0, 0}, {0.2f, 1.1f}, {0.3f, 1}}).At("Card/NextButton"));
  c.AddState("Done", 0.1f, true).AddTrack(Held(1).At("Card/NextButton"));
  c.AddState("RewardedHidden", 0.25f)
      .AddTrack(ScaleThrough({{0, 1}, {0.25f, 0}}).At("Card/RewardedButton"));
  // Exit time is a fraction of the state's length: 1 means its end, so a 4.3 s count leaves after
  // 4.3 s, not after one second.
  c.AddTransition(countState, "Wait").AtExitTime(1);
  c.AddTransition("Wait", "Complete").IfTrue(Offer::ON_COMPLETE);
  c.AddTransition("Complete", "Done").AtExitTime(1);
  c.AddAnyStateTransition("RewardedHidden").IfTrigger(Offer::HIDE_REWARDED);
}

std::shared_ptr<const AnimatorController> ClockWarningController() {
  return Art::Once<ClockWarningControllers>([] {
    // Warning swells the dial to 1.12 in 0.12 s and settles by 0.5 s, two beats a second; it
    // starts and ends at 1, so the loop has no jump.
    return WarningMachine(ScaleThrough({{0, 1}, {0.1f, 1}}).At("Dial"),
                          ScaleThrough({{0, 1}, {0.12f, 1.12f}, {0.5f, 1}}).At("Dial"), 0.5f);
  });
}

std::shared_ptr<const AnimatorController> AlarmController() {
  return Art::Once<AlarmControllers>([] {
    return WarningMachine(ScaleThrough({{0, 0}, {0.1f, 0}}),
                          ScaleThrough({{0, 1}, {0.25f, 1.22f}, {0.5f, 1}}), 0.5f);
  });
}

std::shared_ptr<const AnimatorController> PopController() {
  return Art::Once<PopControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 0.1f, true).AddTrack(ScaleThrough({{0, 1}, {0.1f, 1}}));
    // No transition leads into this state: it has to be started by name, and when its 0.3 s are
    // over the machine falls back to Idle.
    c->AddState(UI::KillTally::POP_STATE, 0.3f)
        .AddTrack(ScaleThrough({{0, 1}, {0.1f, 1.3f}, {0.3f, 1}}));
    c->AddTransition(UI::KillTally::POP_STATE, "Idle").AtExitTime(1);
    return c;
  });
}

std::shared_ptr<const AnimatorController> FinishReachedController() {
  return Art::Once<FinishReachedControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    // The only state, with no parameter to hold it back: it plays whenever the animator is
    // enabled, which is why BuildProgressBar leaves the animator disabled.
    c->AddState("Reached", 0.8f, true)
        .AddTrack(ScaleThrough({{0, 1}, {0.2f, 1.35f}, {0.45f, 0.95f}, {0.8f, 1}}).At("Flag"));
    return c;
  });
}

std::shared_ptr<const AnimatorController> StartOverlayController() {
  return Art::Once<StartOverlayControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(StartGameAnimation::HIDE);
    c->AddTrigger(StartGameAnimation::SHOW_TUTORIAL);
    c->AddTrigger(StartGameAnimation::HIDE_TUTORIAL);
    const auto hidden = [] { return ScaleThrough({{0, 0}, {0.1f, 0}}).At("Tutorial"); };
    c->AddState("Intro", 0.45f)
        .AddTrack(ScaleThrough({{0, 0}, {0.3f, 1.15f}, {0.45f, 1}}).At("Title"))
        .AddTrack(hidden());
    c->AddState("Wait", 1.2f, true)
        .AddTrack(ScaleThrough({{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}).At("Title"))
        .AddTrack(hidden());
    c->AddState("Tutorial", 0.4f)
        .AddTrack(ScaleThrough({{0, 0}, {0.28f, 1.1f}, {0.4f, 1}}).At("Tutorial"));
    c->AddState("TutorialWait", 1.0f, true)
        .AddTrack(ScaleThrough({{0, 1}, {0.5f, 1.04f}, {1, 1}}).At("Tutorial"));
    // Away, with the tutorial as it was: never shown, or shown.
    for (auto [name, tutorialFrom] : {std::pair{"Hide", 0.0f}, std::pair{"HideWithTutorial", 1.0f}})
      c->AddState(name, 0.45f)
          .AddTrack(ScaleThrough({{0, 1}, {0.3f, 0}}).At("Title"))
          .AddTrack(ScaleThrough({{0, tutorialFrom}, {0.3f, 0}}).At("Tutorial"))
          .AddCue(0, "SendClockToPlace",
                  [](engine::GameObject& overlay, const engine::AnimationCue&) {
                    CallOverlay(overlay, &StartGameAnimation::SendClockToPlace);
                  })
          .AddCue(0.45f, "DisableAnimation",
                  [](engine::GameObject& overlay, const engine::AnimationCue&) {
                    // Both children are at 0 by 0.3 s; the cue waits for the state's end at 0.45
                    // s, so nothing is cut off while still visible.
                    CallOverlay(overlay, &StartGameAnimation::DisableAnimation);
                  });
    c->AddTransition("Intro", "Wait").AtExitTime(1);
    c->AddTransition("Tutorial", "TutorialWait").AtExitTime(1);
    for (const char* waiting : {"Intro", "Wait"}) {
      c->AddTransition(waiting, "Tutorial").IfTrigger(StartGameAnimation::SHOW_TUTORIAL);
      c->AddTransition(waiting, "Hide").IfTrigger(StartGameAnimation::HIDE);
    }
    // There are two hiding states because the first key must match what is on screen: starting the
    // tutorial from 1 would flash one that was never shown, and starting from 0 would make a shown
    // one vanish at once.
    for (const char* tutorial : {"Tutorial", "TutorialWait"})
      c->AddTransition(tutorial, "HideWithTutorial").IfTrigger(StartGameAnimation::HIDE_TUTORIAL);
    return c;
  });
}

std::shared_ptr<const AnimatorController> TimeOutTimerController() {
  return Art::Once<TimeOutTimerControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    // Wraps a timer method as a cue handler. The method pointer is captured by value, as the
    // handler outlives this lambda, and the timer is looked up on each firing because animators
    // share the controller.
    const auto call = [](void (UI::TimeOutTimer::*cue)()) {
      return [cue](engine::GameObject& timer, const engine::AnimationCue&) {
        if (auto* countdown = timer.GetComponent<UI::TimeOutTimer>()) (countdown->*cue)();
      };
    };
    // The ring swells only in the first second, then keeps its size while the fill runs from 1 to
    // 0 over all 6 s. NeedNoThanks comes with 4 s left, EndedTime on the state's last instant.
    c->AddState("Countdown", TIME_OUT_COUNTDOWN)
        .AddTrack(engine::AnimationTrack::Float(TIME_OUT_FILL,
                                                Art::Through({{0, 1}, {TIME_OUT_COUNTDOWN, 0}})))
        .AddTrack(ScaleThrough({{0, 1}, {0.5f, 1.08f}, {1, 1}, {TIME_OUT_COUNTDOWN, 1}}).At("Ring"))
        .AddCue(TIME_OUT_NO_THANKS, "NeedNoThanks", call(&UI::TimeOutTimer::NeedNoThanks))
        .AddCue(TIME_OUT_COUNTDOWN, "EndedTime", call(&UI::TimeOutTimer::EndedTime));
    c->AddState("Ended", 0.1f, true)
        .AddTrack(engine::AnimationTrack::Float(TIME_OUT_FILL, Art::Through({{0, 0}, {0.1f, 0}})));
    c->AddTransition("Countdown", "Ended").AtExitTime(1);
    return c;
  });
}

std::shared_ptr<const AnimatorController> ThrobController() {
  return Art::Once<ThrobControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Throb", 0.8f, true).AddTrack(ScaleThrough({{0, 1}, {0.4f, 1.18f}, {0.8f, 1}}));
    return c;
  });
}

std::shared_ptr<const AnimatorController> WinPanelController() {
  return Art::Once<WinPanelControllers>([] {
    using UI::WinPanel;
    auto c = std::make_shared<AnimatorController>();
    // The counters take up to a third of a second and pay their coins 0.65 s and 0.8 s later;
    // each step waits for the one before it to be seen.
    const std::pair<float, void (WinPanel::*)()> steps[] = {
        {0.45f, &WinPanel::StartMainProgress}, {0.9f, &WinPanel::StartMoneyProgress},
        {1.3f, &WinPanel::StartFirstCounter},  {2.2f, &WinPanel::EnableFirstGlow},
        {2.4f, &WinPanel::StartSecondCounter}, {3.4f, &WinPanel::EnableSecondGlow},
        {3.6f, &WinPanel::GiveCard},           {4.1f, &WinPanel::TryGiveGoldChests},
        {4.2f, &WinPanel::GoToNextLevel}};
    // Lasts 0.1 s beyond the last step at 4.2 s, so GoToNextLevel is called before the machine
    // moves on to Wait.
    engine::AnimatorState& count = c->AddState("Count", 4.3f);
    // The monster stays at 0 until 3.6 s, the moment GiveCard runs, and is full size at 4 s. The
    // next button is held at 0 here as in Wait, so it first appears in Complete.
    count.AddTrack(CardPop().At("Card"))
        .AddTrack(Held(0).At("Card/NextButton"))
        .AddTrack(ScaleThrough({{0, 0}, {3.6f, 0}, {3.8f, 1.2f}, {4, 1}}).At("Card/Monster"));
    for (auto [time, step] : steps) count.AddCue(time, "Step", Step(step));
    AddDoubledCoinsEnd(*c, "Count");
    return c;
  });
}

std::shared_ptr<const AnimatorController> FailPanelController() {
  return Art::Once<FailPanelControllers>([] {
    using UI::FailPanel;
    auto c = std::make_shared<AnimatorController>();
    // The card is in by 0.35 s, before the first step at 0.45 s. The buttons start to grow at 1.6
    // s, 0.3 s after the last step, and reach full size as the state ends.
    c->AddState("Count", 1.9f)
        .AddTrack(CardPop().At("Card"))
        .AddTrack(ScaleThrough({{0, 0}, {1.6f, 0}, {1.8f, 1.1f}, {1.9f, 1}}).At("Card/Buttons"))
        .AddCue(0.45f, "Step", Step(&FailPanel::StartMoneyProgress))
        .AddCue(0.9f, "Step", Step(&FailPanel::StartFirstCounter))
        .AddCue(1.3f, "Step", Step(&FailPanel::StartSecondCounter));
    c->AddState("Done", 0.1f, true).AddTrack(Held(1).At("Card/Buttons"));
    c->AddTransition("Count", "Done").AtExitTime(1);
    return c;
  });
}

}  // namespace Scenes::CityUi

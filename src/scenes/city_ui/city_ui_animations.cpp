#include "scenes/city_ui/city_ui_animations.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/city/level/start_game_animation.h"
#include "game/city/level/timer.h"
#include "game/ui/stickmens_counter.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"

namespace Scenes::CityUi {

using Art::ScaleThrough;
using engine::AnimatorController;
using Game::StartGameAnimation;

namespace {

struct ClockWarningControllers {};
struct AlarmControllers {};
struct PopControllers {};
struct FinishReachedControllers {};
struct StartOverlayControllers {};

// Two states on the warning flag: `calm` while it is off, `warning` while it is on.
std::shared_ptr<AnimatorController> WarningMachine(engine::AnimationTrack calm,
                                                   engine::AnimationTrack warning, float beat) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool(Game::Timer::IS_TIME_OUT);
  c->AddState("Calm", 0.1f, true).AddTrack(std::move(calm));
  c->AddState("Warning", beat, true).AddTrack(std::move(warning));
  c->AddTransition("Calm", "Warning").IfTrue(Game::Timer::IS_TIME_OUT);
  c->AddTransition("Warning", "Calm").IfFalse(Game::Timer::IS_TIME_OUT);
  return c;
}

void CallOverlay(engine::GameObject& overlay, void (StartGameAnimation::*cue)()) {
  if (auto* animation = overlay.GetComponent<StartGameAnimation>()) (animation->*cue)();
}

}  // namespace

std::shared_ptr<const AnimatorController> ClockWarningController() {
  return Art::Once<ClockWarningControllers>([] {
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
    c->AddState(UI::KillTally::POP_STATE, 0.3f)
        .AddTrack(ScaleThrough({{0, 1}, {0.1f, 1.3f}, {0.3f, 1}}));
    c->AddTransition(UI::KillTally::POP_STATE, "Idle").AtExitTime(1);
    return c;
  });
}

std::shared_ptr<const AnimatorController> FinishReachedController() {
  return Art::Once<FinishReachedControllers>([] {
    auto c = std::make_shared<AnimatorController>();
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
                    CallOverlay(overlay, &StartGameAnimation::DisableAnimation);
                  });
    c->AddTransition("Intro", "Wait").AtExitTime(1);
    c->AddTransition("Tutorial", "TutorialWait").AtExitTime(1);
    for (const char* waiting : {"Intro", "Wait"}) {
      c->AddTransition(waiting, "Tutorial").IfTrigger(StartGameAnimation::SHOW_TUTORIAL);
      c->AddTransition(waiting, "Hide").IfTrigger(StartGameAnimation::HIDE);
    }
    for (const char* tutorial : {"Tutorial", "TutorialWait"})
      c->AddTransition(tutorial, "HideWithTutorial").IfTrigger(StartGameAnimation::HIDE_TUTORIAL);
    return c;
  });
}

}  // namespace Scenes::CityUi

/*
 * Holds the opening overlay until a tap or the countdown releases it. Start borrows the clock and
 * sets the countdown going, Update waits for the release, and Hide fires the animator, whose cues
 * call SendClockToPlace and DisableAnimation. Without an animator Hide calls those two itself, in
 * the same order.
 */
#include "game/city/level/start_game_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/city/level/timer.h"
#include "game/progress/tutorial.h"

namespace Game {

void StartGameAnimation::Start() {
  _firstLevel = ::Tutorial::FirstMixTutorial();
  engine::RectTransform* clock = _clock.Get();
  engine::RectTransform* start = _clockStartPosition.Get();
  if (clock && start) {
    // Remembered before the clock moves, since SendClockToPlace returns it to this parent.
    _clockParent = clock->ParentRect();
    clock->SetParent(*start, false);
    clock->SetAnchoredPosition({0, 0});
    clock->GetTransform().SetLocalScale(engine::Vector3(1));
  }
  // Reuses the length that LevelManager::Start gave the timer, so that has to have run already;
  // until then StartTime is 0.
  if (Timer* timer = _timer.Get()) timer->StartTimer(timer->StartTime());
  if (engine::GameObject* panel = _tutorialPanel.Get(); panel && _firstLevel)
    panel->SetActive(true);
}

void StartGameAnimation::Update() {
  if (_isHiding) return;
  if (engine::Input::GetMouseButtonDown(0)) _tapped = true;
  const Timer* timer = _timer.Get();
  // CurrentTime is rounded down, so from 49 this turns true when 44 is shown.
  const bool waited = timer && timer->StartTime() - timer->CurrentTime() >= SKIP_AFTER;
  if (!_tapped && !waited) return;
  if (!_firstLevel || _tapped) {
    Hide();
  } else if (!_isActiveTutorial) {
    // Update keeps coming here until the tap; the flag makes the trigger fire once.
    _isActiveTutorial = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(SHOW_TUTORIAL);
  }
}

void StartGameAnimation::Hide() {
  _isHiding = true;
  engine::Animator* animator = _animator.Get();
  if (!animator) {
    // Nothing to play: the overlay goes at once.
    SendClockToPlace();
    DisableAnimation();
    return;
  }
  animator->SetTrigger(HIDE);
  animator->SetTrigger(HIDE_TUTORIAL);
}

void StartGameAnimation::SendClockToPlace() {
  engine::RectTransform* clock = _clock.Get();
  engine::RectTransform* parent = _clockParent.Get();
  if (!clock || !parent) return;
  clock->SetParent(*parent, true);
  clock->GetTransform().SetSiblingIndex(CLOCK_SIBLING_INDEX);
  engine::tween::AnchorPos(*clock, CLOCK_PLACE, CLOCK_TRAVEL_TIME);
  engine::tween::Scale(clock->GetTransform(), 1.0f, CLOCK_TRAVEL_TIME);
}

void StartGameAnimation::DisableAnimation() { GetGameObject().SetActive(false); }

}  // namespace Game

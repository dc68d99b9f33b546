#pragma once
// The opening of a city level. When first run it brings the level clock to the middle of the
// screen (under _clockStartPosition), starts the countdown from its start time and, on the first
// level, shows the tutorial panel. As soon as the player taps, or SKIP_AFTER seconds of the
// countdown have gone, its animator hides the overlay ("Hide", "HideTutorial"); on the first
// level without a tap it plays "ShowTutorial" instead and waits for the tap. The animation's cues
// send the clock back to its place (SendClockToPlace) and switch the overlay off
// (DisableAnimation).

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/city/level/timer.h"

namespace Game {

class StartGameAnimation : public engine::Component {
 public:
  static constexpr const char* HIDE = "Hide";
  static constexpr const char* SHOW_TUTORIAL = "ShowTutorial";
  static constexpr const char* HIDE_TUTORIAL = "HideTutorial";
  // Seconds of countdown after which the overlay goes by itself.
  static constexpr int SKIP_AFTER = 5;
  // The clock's place in the interface (anchored position) and the time it takes to get there.
  static constexpr engine::Vector2 CLOCK_PLACE{212.5f, -152.5f};
  static constexpr float CLOCK_TRAVEL_TIME = 0.4f;
  // Where the clock goes back among its parent's children: after the backdrop.
  static constexpr std::size_t CLOCK_SIBLING_INDEX = 1;

  static void Fields(engine::FieldList<StartGameAnimation>& f) {
    f.Add("_animator", &StartGameAnimation::_animator);
    f.Add("_clock", &StartGameAnimation::_clock);
    f.Add("_timer", &StartGameAnimation::_timer);
    f.Add("_clockStartPosition", &StartGameAnimation::_clockStartPosition);
    f.Add("_tutorialPanel", &StartGameAnimation::_tutorialPanel);
  }

  // Cues of the hiding animation.
  void SendClockToPlace();
  void DisableAnimation();

  void Start() override;
  void Update() override;

 private:
  void Hide();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::RectTransform> _clock;
  engine::Handle<Timer> _timer;
  engine::Handle<engine::RectTransform> _clockStartPosition;
  engine::Handle<engine::GameObject> _tutorialPanel;
  engine::Handle<engine::RectTransform> _clockParent;
  bool _isActiveTutorial = false;
  // Run state: the first-mix tutorial was due when the level began (it stays so for the level),
  // the player has tapped, the overlay is on its way out.
  bool _firstLevel = false;
  bool _tapped = false;
  bool _isHiding = false;
};

}  // namespace Game

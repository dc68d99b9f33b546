#pragma once
// The level's countdown on screen: the remaining time as "mm:ss", a fill showing the share that
// has run out (empty at the start, full at zero) and the "IsTimeOut" warning of its two animators
// for the last seconds. It holds still while the level is paused (LevelManager::IsPaused) and
// raises OnTimeEnded once when it reaches zero, stopping there.
//
// The text is written only when the shown second changes and the warning only when it turns, so
// a running countdown costs a subtraction and a fill amount a frame.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Game {

class Timer : public engine::Component {
 public:
  // The warning is on at this many seconds left or fewer.
  static constexpr float WARNING_TIME = 7;
  static constexpr const char* IS_TIME_OUT = "IsTimeOut";

  static void Fields(engine::FieldList<Timer>& f) {
    f.Add("_fillImage", &Timer::_fillImage);
    f.Add("_timerText", &Timer::_timerText);
    f.Add("_animator", &Timer::_animator);
    f.Add("_animatorSecond", &Timer::_animatorSecond);
  }

  // Raised once each time the countdown reaches zero.
  engine::Event<> OnTimeEnded;

  // A countdown of `time` seconds from now, shown at once.
  void StartTimer(int time);
  // Goes on from the remaining time.
  void StartTimer();
  void StopTimer();
  // Text, fill and CurrentTime from the remaining time.
  void UpdateUI();

  // The length of the current countdown in whole seconds.
  int StartTime() const { return static_cast<int>(_startTime); }
  // The remaining time as shown: minutes x 60 + seconds.
  int CurrentTime() const { return _currentTime; }
  bool IsActive() const { return _isActive; }

  void Update() override;

 private:
  void SetWarning(bool on);

  engine::Handle<engine::Image> _fillImage;
  engine::Handle<engine::Text> _timerText;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Animator> _animatorSecond;
  float _startTime = 0;
  float _time = 0;
  bool _isActive = false;
  int _currentTime = 0;
  int _shownTime = -1;    // the time the text shows; -1 before the first write
  bool _warning = false;  // what the animators were last told (they start with it off)
};

}  // namespace Game

/*
 * Counts down in Update and passes the remaining time to UpdateUI, which derives the text, the
 * fill and CurrentTime from it. _isActive decides whether time passes at all, while the level's
 * pause freezes only the subtraction.
 */
#include "game/city/level/timer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/city/level/level_manager.h"

namespace Game {

namespace {

// "mm:ss", each part with a leading zero below 10. Short enough for the string's own buffer.
std::string Clock(int minutes, int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

}  // namespace

void Timer::StartTimer(int time) {
  _startTime = static_cast<float>(time);
  _time = _startTime;
  _isActive = true;
  UpdateUI();
}

void Timer::StartTimer() { _isActive = true; }

void Timer::StopTimer() { _isActive = false; }

void Timer::Update() {
  if (!_isActive) {
    SetWarning(false);
    return;
  }
  if (!LevelManager::IsPaused()) {
    _time -= GetTime().DeltaTime();
    // Cutting to exactly 0 is what lets the equality test below detect the end.
    if (_time < 0) _time = 0;
  }
  SetWarning(_time <= WARNING_TIME);
  UpdateUI();
  if (_time == 0) {
    // Cleared before the event, so a listener that calls StartTimer is not switched off again
    // afterwards.
    _isActive = false;
    OnTimeEnded.Raise();
  }
}

void Timer::UpdateUI() {
  const int minutes = static_cast<int>(_time / 60);
  // 67.8 seconds left give 1 minute and 7 seconds: the text is "01:07" and _currentTime is 67.
  const int seconds = static_cast<int>(std::fmod(_time, 60.0f));
  _currentTime = seconds + minutes * 60;
  if (engine::Image* fill = _fillImage.Get())
    fill->SetFillAmount(_startTime > 0 ? 1 - _time / _startTime : 1);
  if (engine::Text* text = _timerText.Get(); text && _currentTime != _shownTime) {
    text->SetText(Clock(minutes, seconds));
    _shownTime = _currentTime;
  }
}

void Timer::SetWarning(bool on) {
  if (on == _warning) return;
  _warning = on;
  for (auto* animator : {_animator.Get(), _animatorSecond.Get()})
    if (animator) animator->SetBool(IS_TIME_OUT, on);
}

}  // namespace Game

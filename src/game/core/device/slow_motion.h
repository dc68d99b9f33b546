#pragma once
// A short slow motion (a chest dropping): the game's time scale eases down to 0.35 over 0.15 s of
// game time, stays there for 0.55 s of real time, and eases back to 1 over 0.3 s of game time.
// The physics step follows the time scale (time scale x 0.016 s). Calling it again during any
// phase starts over from the time scale of the moment.
//
// The effect runs on the world's tweens and finishes even if its component goes first, so time
// never stays slowed.

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace Core::Tools {

class SlowMotion : public engine::Component {
 public:
  static constexpr float SLOW_TIME_SCALE = 0.35f;
  static constexpr float SLOW_DOWN_SECONDS = 0.15f;
  static constexpr float HOLD_REAL_SECONDS = 0.55f;
  static constexpr float SPEED_UP_SECONDS = 0.3f;
  static constexpr float BASE_FIXED_STEP = 0.016f;

  SlowMotion() = default;
  SlowMotion(const SlowMotion& other) : Component(other) {}

  void DOSlowMotion();
  // Some phase of the effect is under way.
  bool IsRunning() const { return _slowmoTween.IsActive(); }

 private:
  engine::Tween _slowmoTween;
};

}  // namespace Core::Tools

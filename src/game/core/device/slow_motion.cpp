/*
 * Chains three phases, slow down, hold and speed up, each started by the completion of the one
 * before. They take turns in the one _slowmoTween, so a new call can kill whichever phase is
 * running. The callbacks capture the world pointer rather than the component.
 */
#include "game/core/device/slow_motion.h"

#include "engine/core/bound.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace Core::Tools {

namespace {

// At the slow scale of 0.35 the step is 0.35 x 0.016 = 0.0056 s, so physics steps come as often in
// real time as at full speed.
void FollowTimeScale(engine::World& world) {
  engine::Time& time = world.GetTime();
  time.SetFixedDeltaTime(time.TimeScale() * SlowMotion::BASE_FIXED_STEP);
}

engine::Tween SpeedUp(engine::World& world) {
  engine::World* w = &world;
  return engine::tween::TimeScale(world, 1.0f, SlowMotion::SPEED_UP_SECONDS)
      .SetEase(engine::Ease::OutSine)
      .OnUpdate([w] { FollowTimeScale(*w); })
      .OnComplete([w] { FollowTimeScale(*w); });
}

}  // namespace

void SlowMotion::DOSlowMotion() {
  engine::World* world = GetWorld();
  if (!world) return;
  if (_slowmoTween.IsActive()) _slowmoTween.Kill();
  // The phases run on without the component; while it lives it keeps the one under way.
  auto keep = engine::Bound(
      *this, [](SlowMotion& slowMotion, engine::Tween phase) { slowMotion._slowmoTween = phase; });
  _slowmoTween = engine::tween::TimeScale(*world, SLOW_TIME_SCALE, SLOW_DOWN_SECONDS)
                     .SetEase(engine::Ease::InSine)
                     .OnUpdate([world] { FollowTimeScale(*world); })
                     .OnComplete([world, keep] {
                       FollowTimeScale(*world);
                       keep(engine::tween::DelayedCall(HOLD_REAL_SECONDS,
                                                       [world, keep] { keep(SpeedUp(*world)); }));
                     });
}

}  // namespace Core::Tools

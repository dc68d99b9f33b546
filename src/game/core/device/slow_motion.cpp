#include "game/core/device/slow_motion.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace Core::Tools {

namespace {

void FollowTimeScale(engine::World& world) {
  engine::Time& time = world.GetTime();
  time.SetFixedDeltaTime(time.TimeScale() * SlowMotion::BASE_FIXED_STEP);
}

}  // namespace

void SlowMotion::SetPhase(engine::Handle<SlowMotion> self, engine::Tween phase) {
  if (SlowMotion* slowMotion = self.Get()) slowMotion->_slowmoTween = std::move(phase);
}

void SlowMotion::DOSlowMotion() {
  engine::World* world = GetWorld();
  if (!world) return;
  if (_slowmoTween.IsActive()) _slowmoTween.Kill();
  engine::Handle<SlowMotion> self(this);
  _slowmoTween = engine::tween::TimeScale(*world, SLOW_TIME_SCALE, SLOW_DOWN_SECONDS)
                     .SetEase(engine::Ease::InSine)
                     .OnUpdate([world] { FollowTimeScale(*world); })
                     .OnComplete([world, self] {
                       FollowTimeScale(*world);
                       SetPhase(self, engine::tween::DelayedCall(HOLD_REAL_SECONDS, [world, self] {
                                  SpeedUp(*world, self);
                                }));
                     });
}

void SlowMotion::SpeedUp(engine::World& world, engine::Handle<SlowMotion> self) {
  engine::World* w = &world;
  SetPhase(self, engine::tween::TimeScale(world, 1.0f, SPEED_UP_SECONDS)
                     .SetEase(engine::Ease::OutSine)
                     .OnUpdate([w] { FollowTimeScale(*w); })
                     .OnComplete([w] { FollowTimeScale(*w); }));
}

}  // namespace Core::Tools

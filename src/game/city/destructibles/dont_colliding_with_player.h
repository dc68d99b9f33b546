#pragma once
// Debris that stops blocking the monster, fades out and goes: shattered pieces and dead units get
// one. When first run it waits _delayForActivate seconds, moves its object and everything below
// onto the "destroyed_object" layer (which the level keeps from colliding with the monster), waits
// _destroyTime seconds, turns every material of its mesh renderers see-through and fades it out
// over FADE_TIME, and destroys the object DESTROY_AFTER_FADE seconds after the fade began. All
// waits run on game time, so a slow motion stretches them.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

namespace Game::DestroyableObjects {

class DontCollidingWithPlayer : public engine::Component {
 public:
  static constexpr const char* DESTROYED_OBJECT_LAYER = "destroyed_object";
  static constexpr float FADE_TIME = 0.5f;
  static constexpr float DESTROY_AFTER_FADE = 0.6f;

  static void Fields(engine::FieldList<DontCollidingWithPlayer>& f) {
    f.Add("_delayForActivate", &DontCollidingWithPlayer::_delayForActivate);
    f.Add("_destroyTime", &DontCollidingWithPlayer::_destroyTime);
  }

  float DelayForActivate() const { return _delayForActivate; }
  float DestroyTime() const { return _destroyTime; }

  void Start() override;

 private:
  engine::Routine FadeAway();
  // Every material of every mesh renderer at or below the object: blended, then faded out.
  void StartFade();

  float _delayForActivate = 1;
  float _destroyTime = 2;
};

}  // namespace Game::DestroyableObjects

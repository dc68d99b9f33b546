#pragma once
// A figure of the city that runs from the monster over the mesh: a stickman of a crowd or a gold
// stickman. It runs where its anchor sends it (RunTo) and comes to rest near there (Stop). While
// the city level is paused it stands still with its animation stopped, and it takes up running or
// resting where it was when the pause ends.
//
// The anchor hands it its target each frame while fleeing; the agent slides a path that already
// reaches there instead of searching again, and the animator hears "IsRun" and its playback speed
// only when they change.
//
// The monster kills it by touch (see Figure): its body or its melee colliders, and also its
// particle effects (from an object tagged "Player" under the monster) when Size is at least 1.
// What a death does is the kind's own (Killed).

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/city/crowds/figure.h"

namespace Game::Stickmens {

class Runner : public Figure {
 public:
  // The stopping routine lets the runner run on until it is this close to its destination.
  static constexpr float REST_DISTANCE = 1;

  void Stop();

  engine::Vector3 LastPosition() const { return _lastPosition; }

  void Update() override;
  void OnParticleCollision(engine::GameObject& emitter) override;

 protected:
  template <class T>
  static void RunnerFields(engine::FieldList<T>& f) {
    FigureFields(f);
  }

  // Runs toward `target` at `speed`.
  void RunTo(const engine::Vector3& target, float speed);
  // The monster's touch (withSound: its body or melee) or its particles killed the runner.
  virtual void Killed(bool withSound) = 0;
  // A splash death: the kind's OnDeath, the splash effect where it stood, a death shout if
  // withSound, the kind's reward, and the runner is gone.
  void DieSplashed(bool withSound);
  virtual void RaiseDeath() = 0;
  virtual void Reward() = 0;
  // A runner held still by a state of its own (frozen, stone) keeps its animation stopped when
  // a pause ends.
  virtual bool IsHeld() const { return false; }

  engine::Vector3 _lastPosition{0};
  engine::RoutineHandle _stopRoutine;

 private:
  void Struck(Player::BaseCharacter&) final { Killed(true); }
  engine::Routine RestWhenNear();

  // The runner has been halted for the level's pause.
  bool _paused = false;
};

}  // namespace Game::Stickmens

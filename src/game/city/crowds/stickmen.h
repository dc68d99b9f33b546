#pragma once
// One stickman of a crowd: a navigation agent that runs where its group sends it (SetTarget) and
// comes to rest near there (Stop). While the city level is paused it stands still with its
// animation stopped, and it takes up running or resting where it was when the pause ends.
//
// The group hands every living stickman its target each frame while the crowd flees; the agent
// slides a path that already reaches there instead of searching again, and the animator hears
// "IsRun" and its playback speed only when they change.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"

namespace Game::Stickmens {

class Stickmen : public engine::Component {
 public:
  static constexpr const char* IS_RUN = "IsRun";
  static constexpr float RUN_SPEED = 1.5f;
  // The stopping routine lets the stickman run on until it is this close to its destination.
  static constexpr float REST_DISTANCE = 1;

  static void Fields(engine::FieldList<Stickmen>& f) {
    f.Add("_animator", &Stickmen::_animator);
    f.Add("_collider", &Stickmen::_collider);
    f.Add("_agent", &Stickmen::_agent);
  }

  // Raised when the stickman dies (or turns to stone), with itself.
  engine::Event<Stickmen&> OnDeath;

  void SetTarget(const engine::Vector3& target);
  void Stop();

  engine::Vector3 LastPosition() const { return _lastPosition; }
  bool IsDead() const { return _isDead; }
  bool IsFreezed() const { return _isFreezed; }
  bool IsStoned() const { return _isStoned; }
  engine::NavMeshAgent* Agent() const { return _agent.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }

  void Update() override;

 protected:
  engine::Collider* BodyCollider() const { return _collider.Get(); }

 private:
  engine::Routine RestWhenNear();
  // Sends the agent (if it still has one) to where the stickman stands: it halts.
  void HoldStill();
  void SetIsRun(bool run);
  void SetAnimationSpeed(float speed);

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::NavMeshAgent> _agent;
  bool _isFreezed = false;
  bool _isStoned = false;
  bool _isDead = false;
  bool _isBurned = false;
  engine::Vector3 _lastPosition{0};
  engine::RoutineHandle _stopRoutine;
  // What the animator was last told, so that it hears only changes.
  bool _isRun = false;
  float _animationSpeed = 1;
  // The stickman has been halted for the level's pause.
  bool _paused = false;
};

}  // namespace Game::Stickmens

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
// The monster kills it by touch: its body ("Player") when its Size is at least 1, its melee
// colliders ("PlayerAttackCollider") when Size x 1.5 is, its particle effects (from an object
// tagged "Player" under the monster) when Size is at least 1. What a death does is the kind's
// own (Killed). A dead runner, or any while the level is paused or finished, takes no more hits.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {
class Transform;
}

namespace Game::Stickmens {

class Runner : public engine::Component {
 public:
  static constexpr const char* IS_RUN = "IsRun";
  // The stopping routine lets the runner run on until it is this close to its destination.
  static constexpr float REST_DISTANCE = 1;

  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* ATTACK_TAG = "PlayerAttackCollider";
  // The melee colliders reach figures a monster this many times smaller than its body could.
  static constexpr float ATTACK_SIZE_FACTOR = 1.5f;
  static constexpr float SOUND_MIN_DISTANCE = 0;
  static constexpr float SOUND_MAX_DISTANCE = 45;
  static constexpr const char* DEATH_SOUNDS[] = {"Death1", "Death2", "Death3",
                                                 "Death4", "Death5", "Death6"};

  void Stop();

  engine::Vector3 LastPosition() const { return _lastPosition; }
  bool IsDead() const { return _isDead; }
  engine::NavMeshAgent* Agent() const { return _agent.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }
  float AnimationSpeed() const { return _animationSpeed; }
  const std::string& SplashParticleName() const { return _splashParticleName; }

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnParticleCollision(engine::GameObject& emitter) override;

  // Starts a sound of this family at `at` (positional, 0 to 45), unless a player of that same
  // sound is already active: two deaths at once would only shout twice as loud.
  static void PlayOnce(const char* name, engine::Transform* at);

 protected:
  template <class T>
  static void RunnerFields(engine::FieldList<T>& f) {
    f.Add("_animator", &Runner::_animator);
    f.Add("_collider", &Runner::_collider);
    f.Add("_agent", &Runner::_agent);
    f.Add("_splashParticleName", &Runner::_splashParticleName);
  }

  // Runs toward `target` at `speed`.
  void RunTo(const engine::Vector3& target, float speed);
  bool TakesHits() const;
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

  // The splash effect where the runner stands, at its world scale; null without one.
  engine::Transform* PlaySplash() const;
  // One of the six death shouts at `at` (see PlayOnce).
  static void PlayDeathSound(engine::Transform* at);
  // Sends the agent (if it still has one) to where the runner stands: it halts.
  void HoldStill();
  void SetIsRun(bool run);
  void SetAnimationSpeed(float speed);
  engine::Collider* BodyCollider() const { return _collider.Get(); }

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::NavMeshAgent> _agent;
  std::string _splashParticleName;
  bool _isDead = false;
  engine::Vector3 _lastPosition{0};
  engine::RoutineHandle _stopRoutine;

 private:
  engine::Routine RestWhenNear();
  // A touch of one of the monster's colliders, on its body's object.
  void Touched(const engine::GameObject& collider, const engine::GameObject* body);

  // What the animator was last told, so that it hears only changes.
  bool _isRun = false;
  float _animationSpeed = 1;
  // The runner has been halted for the level's pause.
  bool _paused = false;
};

}  // namespace Game::Stickmens

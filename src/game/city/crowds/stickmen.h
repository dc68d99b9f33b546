#pragma once
// One stickman of a crowd: a navigation agent that runs where its group sends it (SetTarget) and
// comes to rest near there (Stop). While the city level is paused it stands still with its
// animation stopped, and it takes up running or resting where it was when the pause ends.
//
// The group hands every living stickman its target each frame while the crowd flees; the agent
// slides a path that already reaches there instead of searching again, and the animator hears
// "IsRun" and its playback speed only when they change.
//
// The monster kills it by touch: its body ("Player") when its Size is at least 1, its melee
// colliders ("PlayerAttackCollider") when Size x 1.5 is, its particle effects (from an object
// tagged "Player" under the monster) when Size is at least 1. Each is a splash death: OnDeath, the
// splash effect where it stood, a "Death<n>" sound for a touch (n from 1 to 6, not started again
// while one of that name is still held by a player), and the pay: a pop of the vibrator, one more
// on the stickmen tally and a coin drop. A dead stickman, or any while the level is paused or
// finished, takes no more hits.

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
#include "engine/physics/collision.h"
#include "game/city/destructibles/money_drop.h"
#include "game/ui/stickmens_counter.h"

namespace Game::Stickmens {

class Stickmen : public engine::Component {
 public:
  static constexpr const char* IS_RUN = "IsRun";
  static constexpr float RUN_SPEED = 1.5f;
  // The stopping routine lets the stickman run on until it is this close to its destination.
  static constexpr float REST_DISTANCE = 1;

  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* ATTACK_TAG = "PlayerAttackCollider";
  // The melee colliders reach stickmen a monster this many times smaller than its body could.
  static constexpr float ATTACK_SIZE_FACTOR = 1.5f;
  static constexpr int STICKMEN_MONEY = 10;
  static constexpr const char* MONEY_DROP_PREFAB = DestroyableObjects::MoneyDrop::STICKMEN_PREFAB;
  static constexpr float SOUND_MIN_DISTANCE = 0;
  static constexpr float SOUND_MAX_DISTANCE = 45;
  static constexpr const char* DEATH_SOUNDS[] = {"Death1", "Death2", "Death3",
                                                 "Death4", "Death5", "Death6"};

  static void Fields(engine::FieldList<Stickmen>& f) {
    f.Add("_animator", &Stickmen::_animator);
    f.Add("_collider", &Stickmen::_collider);
    f.Add("_agent", &Stickmen::_agent);
    f.Add("_splashParticleName", &Stickmen::_splashParticleName);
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

  // The scene's stickmen tally, told of every paid death; the group hands it over.
  void SetCounter(UI::StickmensCounter* counter) { _counter = counter; }

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnParticleCollision(engine::GameObject& emitter) override;

 protected:
  engine::Collider* BodyCollider() const { return _collider.Get(); }

 private:
  engine::Routine RestWhenNear();
  // A touch of one of the monster's colliders, on its body's object.
  void Touched(const engine::GameObject& collider, const engine::GameObject* body);
  bool TakesHits() const;
  void SplashDeath(bool withSound);
  void PlayDeathSound(engine::Transform* at);
  void Pay();
  void DropMoney();
  // Sends the agent (if it still has one) to where the stickman stands: it halts.
  void HoldStill();
  void SetIsRun(bool run);
  void SetAnimationSpeed(float speed);

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::NavMeshAgent> _agent;
  std::string _splashParticleName;
  engine::Handle<UI::StickmensCounter> _counter;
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

#pragma once
// What every figure of the city the monster can hurt shares, the runners of the crowds and the
// SWAT units: the animator that hears "IsRun" and its playback speed only when they change, the
// agent it can be held still with, its splash effect and death shouts, and the monster's touch.
//
// A touch is the monster's body ("Player") when its Size is at least 1, or its melee colliders
// ("PlayerAttackCollider", which may be triggers) when Size x 1.5 is; what it does is the kind's
// own (Struck). A dead figure, or any while the level is paused or finished, takes no hits.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace Game::Player {
class BaseCharacter;
}

namespace Game::Stickmens {

// One of `names`, at random.
template <std::size_t N>
const char* AnyOf(const char* const (&names)[N]) {
  return names[engine::Random::Range(0, static_cast<int>(N))];
}

class Figure : public engine::Component {
 public:
  static constexpr const char* IS_RUN = "IsRun";
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* ATTACK_TAG = "PlayerAttackCollider";
  // The melee colliders reach figures a monster this many times smaller than its body could.
  static constexpr float ATTACK_SIZE_FACTOR = 1.5f;
  // The monster's volumes that burn, freeze, dissolve and petrify the figures that have a body
  // for it.
  static constexpr const char* FIRE_TAG = "Fire";
  static constexpr const char* ICE_TAG = "Ice";
  static constexpr const char* ACID_TAG = "Acid";
  static constexpr const char* STONE_TAG = "Stone";
  static constexpr float SOUND_MIN_DISTANCE = 0;
  static constexpr float SOUND_MAX_DISTANCE = 45;
  static constexpr const char* DEATH_SOUNDS[] = {"Death1", "Death2", "Death3",
                                                 "Death4", "Death5", "Death6"};
  static constexpr const char* BURN_SOUND = "fire_burning_1_low";
  static constexpr const char* FREEZE_SOUNDS[] = {"ice1", "ice2", "IceAwake01", "IceAwake02"};
  static constexpr const char* STONE_SOUNDS[] = {"StoneDestroying00", "StoneDestroying01",
                                                 "StoneDestroying02"};

  bool IsDead() const { return _isDead; }
  engine::NavMeshAgent* Agent() const { return _agent.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }
  float AnimationSpeed() const { return _animationSpeed; }
  const std::string& SplashParticleName() const { return _splashParticleName; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Starts a sound of this family at `at` (positional, 0 to 45), unless a player of that same
  // sound is already active: two deaths at once would only shout twice as loud.
  static void PlayOnce(const char* name, engine::Transform* at);

  // The effects and tints of the figures, for every kind that dies the way they do (the
  // tower-defence soldiers too).

  // The splash effect `name` where `at` stands, at its world scale; null without one.
  static engine::Transform* PlaySplashAt(const std::string& name, const engine::Transform& at);
  // One of the six death shouts at `at` (see PlayOnce).
  static void PlayDeathSound(engine::Transform* at);
  // Plays the pool's effect `name` on `on` (turned by `rotation`) and returns its transform;
  // null when the pool has no such effect.
  static engine::Transform* PlayOn(const std::string& name, engine::Transform& on,
                                   const engine::Quaternion& rotation);
  // Blends every one of `materials` from its colour now to `color` over `seconds`; the tween has
  // no target yet.
  static engine::Tween BlendTo(const std::vector<engine::MaterialPtr>& materials,
                               const engine::Color& color, float seconds);
  // Gives every drawn part at or below `mesh` its own materials and blends them to `color` over
  // `seconds` (see BlendTo); an absent mesh blends nothing.
  static engine::Tween TintBelow(engine::GameObject* mesh, const engine::Color& color,
                                 float seconds);
  // The burst of catching fire (`burst`) on `main` with its crackle, and a `flame` on every one of
  // `limbs`.
  static void SetAlight(engine::GameObject* main, const std::string& burst,
                        const std::vector<engine::Handle<engine::GameObject>>& limbs,
                        const std::string& flame);
  // A carried or sleeping part becomes a free body of its own; a body the prefab left asleep (no
  // cost to the physics while it rides along) wakes, and so does its collider.
  static void SetFree(engine::Rigidbody& body, engine::Collider* collider);

 protected:
  template <class T>
  static void FigureFields(engine::FieldList<T>& f) {
    f.Add("_animator", &Figure::_animator);
    f.Add("_collider", &Figure::_collider);
    f.Add("_agent", &Figure::_agent);
    f.Add("_splashParticleName", &Figure::_splashParticleName);
  }

  bool TakesHits() const;
  // The monster's touch reached the figure.
  virtual void Struck(Player::BaseCharacter& monster) = 0;

  // The splash effect where the figure stands, at its world scale; null without one.
  engine::Transform* PlaySplash() const;
  // The figure is dead and stays as a corpse: it runs nowhere and nobody touches it, so what made
  // it a runner (animator, agent, body collider) goes, and the monster passes through it.
  void LeaveCorpse();

  // Sends the agent (if it still has one) to where the figure stands: it halts.
  void HoldStill();
  void SetIsRun(bool run);
  void SetAnimationSpeed(float speed);
  bool IsRun() const { return _isRun; }

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::NavMeshAgent> _agent;
  std::string _splashParticleName;
  bool _isDead = false;

 private:
  // A touch of one of the monster's colliders, on its body's object.
  void Touched(const engine::GameObject& collider, const engine::GameObject* body);

  // What the animator was last told, so that it hears only changes.
  bool _isRun = false;
  float _animationSpeed = 1;
};

}  // namespace Game::Stickmens

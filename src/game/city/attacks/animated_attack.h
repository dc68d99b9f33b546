#pragma once
// What the laser and the aura share: an attack that its own animation state machine runs. The
// machine starts disabled and is enabled START_DELAY seconds of scaled time after the attack is
// first run; from then on it plays by itself. The model's OnNeedStopAttack sets "IsFinished" on
// it, which the machine answers by winding the attack down.

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/city/attacks/attack_steps.h"
#include "game/city/player/monster_info.h"

namespace Game::Player::MonsterAttacks {

class AnimatedAttack : public engine::Component {
 public:
  static constexpr const char* IS_FINISHED = "IsFinished";
  static constexpr float START_DELAY = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  template <class T>
  static void AddFields(engine::FieldList<T>& f, const char* animator) {
    f.Add(animator, static_cast<engine::Handle<engine::Animator> T::*>(&AnimatedAttack::_animator));
    f.Add("_monsterInfo", static_cast<engine::Handle<Game::Player::MonsterInfo> T::*>(
                              &AnimatedAttack::_monsterInfo));
  }

  // Sets "IsFinished"; an attack not yet woken stays asleep.
  virtual void Finish();

 private:
  enum class Step { Enable };

  engine::Handle<engine::Animator> _animator;
  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  AttackSteps<Step> _steps{AttackClock::Scaled};
  engine::EventToken _stopToken;
};

}  // namespace Game::Player::MonsterAttacks

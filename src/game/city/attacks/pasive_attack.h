#pragma once
// The aura: an animated damage volume round the monster (tagged "Acid" or "Stone"), run by its
// own animation state machine, which starts disabled. 2 s after the aura is first run the machine
// is enabled and pulses the volume on its own; the model's OnNeedStopAttack sets "IsFinished" on
// it, which lets the aura die down, and removes this component. Its wait counts scaled time.

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/city/attacks/attack_steps.h"
#include "game/city/player/monster_info.h"

namespace Game::Player::MonsterAttacks {

class PasiveAttack : public engine::Component {
 public:
  static constexpr const char* IS_FINISHED = "IsFinished";
  static constexpr const char* ACID_TAG = "Acid";
  static constexpr const char* STONE_TAG = "Stone";
  static constexpr float START_DELAY = 2;

  static void Fields(engine::FieldList<PasiveAttack>& f) {
    f.Add("_passiveAttackAnimator", &PasiveAttack::_passiveAttackAnimator);
    f.Add("_monsterInfo", &PasiveAttack::_monsterInfo);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Step { Enable };

  void Finish();

  engine::Handle<engine::Animator> _passiveAttackAnimator;
  engine::Handle<Game::Player::MonsterInfo> _monsterInfo;
  AttackSteps<Step> _steps{AttackClock::Scaled};
  engine::EventToken _stopToken;
};

}  // namespace Game::Player::MonsterAttacks

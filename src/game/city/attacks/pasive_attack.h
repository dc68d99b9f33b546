#pragma once
// The aura: an animated damage volume round the monster (tagged "Acid" or "Stone"), run by its
// own animation state machine (see AnimatedAttack), which pulses the volume once it is woken
// 2 s in. The model's OnNeedStopAttack sets "IsFinished", which lets the aura die down, and
// removes this component.

#include "game/city/attacks/animated_attack.h"

namespace Game::Player::MonsterAttacks {

class PasiveAttack : public AnimatedAttack {
 public:
  static constexpr const char* ACID_TAG = "Acid";
  static constexpr const char* STONE_TAG = "Stone";

  static void Fields(engine::FieldList<PasiveAttack>& f) { AddFields(f, "_passiveAttackAnimator"); }

 protected:
  void Finish() override;
};

}  // namespace Game::Player::MonsterAttacks

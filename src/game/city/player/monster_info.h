#pragma once
// One monster model of the monster root: its animation state machine (the boolean "IsRun", an
// attack and a victory state), its melee attack if it has one, and the two booster effects the
// booster controller plays. The model's attack animations call CallAttackStop() when an attack
// ends; the attack components listen to OnNeedStopAttack.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "game/city/player/melee_attack.h"

namespace Game::Player {

class MonsterInfo : public engine::Component {
 public:
  static constexpr const char* IS_RUN = "IsRun";

  static void Fields(engine::FieldList<MonsterInfo>& f) {
    f.Add("animator", &MonsterInfo::animator);
    f.Add("normalAttackController", &MonsterInfo::normalAttackController);
    f.Add("boosterSpeedParticle", &MonsterInfo::boosterSpeedParticle);
    f.Add("boosterGrowParticle", &MonsterInfo::boosterGrowParticle);
  }

  engine::Event<> OnNeedStopAttack;

  engine::Handle<engine::Animator> animator;
  engine::Handle<MeleeAttack> normalAttackController;
  engine::Handle<engine::ParticleSystem> boosterSpeedParticle;
  engine::Handle<engine::ParticleSystem> boosterGrowParticle;

  void CallAttackStop() { OnNeedStopAttack.Raise(); }
};

}  // namespace Game::Player

#pragma once
// What the monster's body asks of a model's melee attack (the swing of
// Game::Player::MonsterAttacks:: NormalAttack plays this part): whether a swing is under way, how
// much it slows the monster while it lasts, and a swing started at once when the monster is stuck
// against something.

#include "engine/core/component.h"

namespace Game::Player {

class MeleeAttack : public engine::Component {
 public:
  virtual bool IsAttacking() const = 0;
  // The monster's velocity is divided by this while IsAttacking(); at least 1.
  virtual float SpeedDecreaserWhenAttack() const = 0;
  virtual void StartForcedAttack() = 0;
};

}  // namespace Game::Player

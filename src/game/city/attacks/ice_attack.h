#pragma once
// The ice blast. While the player steers and its zone holds a stickman, a SWAT unit or a
// tower-defence enemy (buildings do not freeze), the frost plays and the "Ice" volume is on for
// 0.5 s, then it rests a random 1 to 2 s. With nothing to freeze it looks again every 0.25 s.
// Every wait counts real time.

#include "game/city/attacks/breath_attack.h"

namespace Game::Player::MonsterAttacks {

class IceAttack : public BreathAttack {
 public:
  static constexpr const char* ICE_TAG = "Ice";
  static constexpr float CHECK_DELAY = 0.25f;
  static constexpr float BLAST_TIME = 0.5f;
  static constexpr float MIN_REST = 1;
  static constexpr float MAX_REST = 2;

  static void Fields(engine::FieldList<IceAttack>& f) {
    AddFields(f, "_iceParticle", "_iceDamage");
  }

  IceAttack() : BreathAttack(DestroyableFilter::None) {}

 private:
  void Run(Step step) override;
};

}  // namespace Game::Player::MonsterAttacks

/*
 * Alternates between looking for a target and blasting, each step queueing the one that follows.
 */
#include "game/city/attacks/ice_attack.h"

#include "engine/core/random.h"

namespace Game::Player::MonsterAttacks {

void IceAttack::Run(Step step) {
  switch (step) {
    case Step::Check:
      if (!ReadyToBurst()) return After(CHECK_DELAY, Step::Check);
      SetEffect(true);
      SetVolume(true);
      return After(BLAST_TIME, Step::Out);
    case Step::Out:
      SetEffect(false);
      SetVolume(false);
      return After(engine::Random::Range(MIN_REST, MAX_REST), Step::Check);
    // This cycle queues neither step; they are listed because the enum is shared.
    case Step::Flame:
    case Step::VolumeOn:
      break;
  }
}

}  // namespace Game::Player::MonsterAttacks

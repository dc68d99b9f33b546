#include "game/city/attacks/fire_attack.h"

namespace Game::Player::MonsterAttacks {

void FireAttack::Run(Step step) {
  switch (step) {
    case Step::Check:
      if (!ReadyToBurst()) return After(CHECK_DELAY, Step::Check);
      // Tower-defence enemies do not count as people here: they do not run from the flame.
      _objectOnly = !_targets.DestroyableObjects().empty() && !_targets.HasVictims();
      return After(_objectOnly ? 0 : VICTIM_DELAY, Step::Flame);
    case Step::Flame:
      SetEffect(true);
      return After(VOLUME_DELAY, Step::VolumeOn);
    case Step::VolumeOn:
      SetVolume(true);
      return After(FLAME_TIME, Step::Out);
    case Step::Out:
      SetEffect(false);
      SetVolume(false);
      return After(_objectOnly ? OBJECT_REST : VICTIM_REST, Step::Check);
  }
}

}  // namespace Game::Player::MonsterAttacks

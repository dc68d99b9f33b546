/*
 * Clears both flags, so a level starts neither paused nor finished.
 */
#include "game/tower_defence/td_level_state.h"

namespace TD {

void LevelState::Reset() {
  _isPaused = false;
  _isFinished = false;
}

}  // namespace TD

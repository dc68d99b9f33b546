#pragma once
// The tower-defence level's two flags, which every actor of that level tests (the monster's body
// among them, in every level kind): IsPaused holds the level while the quit confirmation is up,
// IsFinished is set once the level is decided. They outlive the scene; the level clears them when
// it starts.

#include "engine/core/static_reset.h"

namespace TD {

class LevelState {
 public:
  LevelState() = delete;

  static bool IsPaused() { return _isPaused; }
  static void SetIsPaused(bool paused) { _isPaused = paused; }
  static bool IsFinished() { return _isFinished; }
  static void SetIsFinished(bool finished) { _isFinished = finished; }

  // For tests and for the level's start: both flags clear.
  static void Reset();

 private:
  static inline bool _isPaused = false;
  static inline bool _isFinished = false;
  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace TD

/*
 * Clamps a frame's raw time to between zero and the cap before the clocks and the accumulator
 * advance.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float rawDelta) {
  float capped = std::clamp(rawDelta, 0.0f, kMaximumDeltaTime);
  unscaledDeltaTime_ = capped;
  deltaTime_ = capped * timeScale_;
  unscaledTime_ += capped;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine

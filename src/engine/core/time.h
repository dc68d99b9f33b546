#pragma once
// Frame time of one world: scaled and unscaled frame time, the global time scale and the fixed
// physics step. A frame's time is capped at a third of a second so a stall does not throw the
// simulation across the map.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  static constexpr float kDefaultFixedDeltaTime = 0.016f;

  // Scaled frame time; inside a fixed step it is the fixed step.
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 1e-5f ? step : 1e-5f; }

  // Scaled seconds since the world started (inside a fixed step: the fixed clock).
  double ScaledTime() const { return inFixedStep_ ? fixedTime_ : time_; }
  // Real seconds since the world started, unaffected by the time scale.
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  std::int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class World;
  void BeginFrame(float rawDelta);

  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine

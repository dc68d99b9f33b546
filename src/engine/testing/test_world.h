#pragma once
// A world for tests: one live scene, frames stepped with a fixed frame time, the log captured.
// No wall clock is read anywhere. Declare what components point at before the TestWorld: when the
// world goes, its objects still get OnDisable and OnDestroy.

#include <string>

#include "engine/core/engine.h"

namespace engine::testing {

class TestWorld {
 public:
  static constexpr float kDefaultFrameTime = 0.016f;  // one physics step per frame

  explicit TestWorld(std::string sceneName = "Test", std::uint64_t seed = 1);
  ~TestWorld();

  World& GetWorld() { return world_; }
  Scene& GetScene() { return *scene_; }
  Time& GetTime() { return world_.GetTime(); }
  LogCapture& Log() { return log_; }

  GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  template <class T, class... Args>
  T& CreateWith(std::string name, Args&&... args) {
    return Create(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
  }

  void Step(int frames = 1, float frameTime = kDefaultFrameTime);
  // Step(0.016f) would silently mean zero frames: say Step(1, 0.016f).
  void Step(float) = delete;
  void Step(double) = delete;
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float frameTime = kDefaultFrameTime);

 private:
  LogCapture log_;
  World world_;
  Scene* scene_;
};

}  // namespace engine::testing

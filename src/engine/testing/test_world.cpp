/*
 * Sets up one active, live scene after seeding the random generator, and steps its world by fixed
 * frame times.
 */
#include "engine/testing/test_world.h"

#include <cmath>

namespace engine::testing {

TestWorld::TestWorld(std::string sceneName, std::uint64_t seed) {
  Random::InitState(seed);
  scene_ = &world_.CreateScene(std::move(sceneName));
  world_.SetActiveScene(*scene_);
  scene_->Activate();
}

TestWorld::~TestWorld() = default;

GameObject& TestWorld::Create(std::string name, Transform* parent) {
  return scene_->CreateObject(std::move(name), parent);
}

void TestWorld::Step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) world_.Step(frameTime);
}

void TestWorld::StepSeconds(float seconds, float frameTime) {
  // The small subtraction absorbs rounding, so a quotient a hair above 10 gives 10 frames, not 11;
  // 1 second at 0.016 is 62.5 and gives 63.
  int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
  Step(frames, frameTime);
}

}  // namespace engine::testing

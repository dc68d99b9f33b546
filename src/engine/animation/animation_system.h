#pragma once
// The engine service that advances every enabled Animator once a frame, in the simulation hook
// (after Update and the routines), on scaled frame time unless an animator asks for real time.

#include <cstddef>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Animator;

class AnimationSystem : public Subsystem {
 public:
  void OnSimulate(World& world) override;
  std::size_t AnimatorCount() const { return animators_.size() - holes_; }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Compact();

  std::vector<Animator*> animators_;  // null where one left during a pass
  std::size_t holes_ = 0;
  bool iterating_ = false;
};

}  // namespace engine

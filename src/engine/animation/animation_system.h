#pragma once
// The engine service that advances every enabled Animator once a frame, in the simulation hook
// (after Update and the routines), on scaled frame time unless an animator asks for real time.

#include <cstddef>

#include "engine/animation/animator.h"
#include "engine/core/slot_list.h"
#include "engine/core/world.h"

namespace engine {

class AnimationSystem : public Subsystem {
 public:
  void OnSimulate(World& world) override;
  std::size_t AnimatorCount() const { return animators_.Count(); }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);

  // A cue during the pass may disable animators (holes) or enable others (after the pass's end).
  SlotList<Animator, &Animator::slot_> animators_;
};

}  // namespace engine

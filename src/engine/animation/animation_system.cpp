#include "engine/animation/animation_system.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
  animator.system_ = this;
  animators_.Add(animator);
}

void AnimationSystem::Remove(Animator& animator) {
  animator.system_ = nullptr;
  animators_.Remove(animator);
}

void AnimationSystem::OnSimulate(World& world) {
  const Time& time = world.GetTime();
  // Animators enabled by a cue during this pass start moving next frame.
  for (std::size_t i = 0, count = animators_.Extent(); i < count; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    a->Advance(a->UseUnscaledTime() ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
  animators_.Compact();
}

}  // namespace engine

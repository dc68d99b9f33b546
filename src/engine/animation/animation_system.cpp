#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
  animator.slot_.system = this;
  animator.slot_.index = animators_.size();
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  std::size_t i = animator.slot_.index;
  animator.slot_.system = nullptr;
  if (i >= animators_.size() || animators_[i] != &animator) return;
  animators_[i] = nullptr;
  ++holes_;
  if (!iterating_) Compact();
}

void AnimationSystem::Compact() {
  if (holes_ == 0) return;
  std::size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->slot_.index = out;
    animators_[out++] = a;
  }
  animators_.resize(out);
  holes_ = 0;
}

void AnimationSystem::OnSimulate(World& world) {
  const Time& time = world.GetTime();
  iterating_ = true;
  // Animators enabled by a cue during this pass start moving next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    a->Advance(a->UseUnscaledTime() ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
  iterating_ = false;
  Compact();
}

}  // namespace engine

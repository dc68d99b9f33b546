#include "engine/tween/tween_subsystem.h"

#include <algorithm>

#include "engine/tween/tween_core.h"

namespace engine {

TweenSubsystem::~TweenSubsystem() {
  // Handles kept elsewhere read as inactive from now on; nothing runs any more.
  for (auto& tween : tweens_) tween->dead = true;
  for (auto& tween : added_) tween->dead = true;
}

TweenSubsystem& TweenSubsystem::Install(World& world) {
  if (auto* existing = world.Get<TweenSubsystem>()) return *existing;
  return world.AddSubsystem<TweenSubsystem>();
}

void TweenSubsystem::Add(std::shared_ptr<detail::TweenCore> tween, const Time& time) {
  // A tween made during a frame starts counting with the next one: the time of this frame had
  // passed before it was made.
  tween->createdFrame = time.FrameCount();
  (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSubsystem::OnTweens(World& world) {
  const Time& time = world.GetTime();
  const std::int64_t frame = time.FrameCount();
  const double scaled = time.DeltaTime();
  const double unscaled = time.UnscaledDeltaTime();
  updating_ = true;
  // Tweens made by callbacks go to added_, so the list does not move under this loop.
  for (const auto& owned : tweens_) {
    detail::TweenCore& tween = *owned;
    if (tween.dead || tween.parent || tween.paused || tween.createdFrame == frame) continue;
    if (!tween.TargetAlive()) {
      tween.dead = true;
      continue;
    }
    tween.elapsed += tween.unscaled ? unscaled : scaled;
    tween.GoTo(tween.elapsed);
    if (tween.completed) tween.dead = true;
  }
  updating_ = false;
  Sweep();
}

void TweenSubsystem::Sweep() {
  auto gone = [](const std::shared_ptr<detail::TweenCore>& t) { return t->dead || t->parent; };
  std::erase_if(tweens_, gone);
  std::erase_if(added_, gone);
  tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()),
                 std::make_move_iterator(added_.end()));
  added_.clear();
}

template <class Fn>
void TweenSubsystem::ForEachTopLevel(Fn&& fn) const {
  // By index and by copy: completing a tween runs callbacks that may schedule new ones.
  for (const auto* list : {&tweens_, &added_}) {
    const std::size_t count = list->size();
    for (std::size_t i = 0; i < count && i < list->size(); ++i) {
      std::shared_ptr<detail::TweenCore> tween = (*list)[i];
      if (!tween->dead && !tween->parent) fn(*tween);
    }
  }
}

int TweenSubsystem::KillTweensOf(ObjectId target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  ForEachTopLevel([&](detail::TweenCore& tween) {
    if (tween.target != target) return;
    if (complete) tween.Complete();
    tween.dead = true;
    ++killed;
  });
  if (!updating_) Sweep();
  return killed;
}

bool TweenSubsystem::IsTweening(ObjectId target) const {
  bool found = false;
  ForEachTopLevel([&](detail::TweenCore& tween) { found = found || tween.target == target; });
  return found && target;
}

void TweenSubsystem::KillAll(bool complete) {
  ForEachTopLevel([&](detail::TweenCore& tween) {
    if (complete) tween.Complete();
    tween.dead = true;
  });
  if (!updating_) Sweep();
}

std::size_t TweenSubsystem::ActiveCount() const {
  std::size_t count = 0;
  ForEachTopLevel([&](detail::TweenCore& tween) { count += tween.Active() ? 1 : 0; });
  return count;
}

}  // namespace engine

#include "engine/tween/tween_subsystem.h"

#include <algorithm>

#include "engine/core/game_object.h"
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
    // GoTo ends a tween whose target is gone before it writes anything.
    tween.elapsed += tween.unscaled ? unscaled : scaled;
    tween.GoTo(tween.elapsed);
    if (tween.completed) tween.dead = true;
  }
  updating_ = false;
  Sweep();
}

void TweenSubsystem::Sweep() {
  auto gone = [](const std::shared_ptr<detail::TweenCore>& t) {
    if (t->dead) t->Release();
    return t->dead || t->parent;
  };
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

namespace {

// Whether a tween bound to `bound` belongs to the object: the object itself or, for a game object,
// one of its components.
bool BelongsTo(ObjectId bound, const Object& object, bool withComponents) {
  if (!bound) return false;
  if (bound == object.Id()) return true;
  if (!withComponents) return false;
  auto* component = dynamic_cast<const Component*>(ObjectTable::Resolve(bound));
  return component && &component->GetGameObject() == &object;
}

}  // namespace

template <class Match>
int TweenSubsystem::KillWhere(Match&& match, bool complete) {
  int killed = 0;
  ForEachTopLevel([&](detail::TweenCore& tween) {
    if (!match(tween)) return;
    if (complete) tween.Complete();
    tween.dead = true;
    ++killed;
  });
  return killed;  // the next update sweeps them: a callback may be running right now
}

template <class Match>
bool TweenSubsystem::AnyWhere(Match&& match) const {
  bool found = false;
  ForEachTopLevel([&](detail::TweenCore& tween) { found = found || match(tween); });
  return found;
}

int TweenSubsystem::KillTweensOf(const Object& target, bool complete) {
  const bool withComponents = dynamic_cast<const GameObject*>(&target) != nullptr;
  return KillWhere(
      [&](const detail::TweenCore& t) { return BelongsTo(t.target, target, withComponents); },
      complete);
}

bool TweenSubsystem::IsTweening(const Object& target) const {
  const bool withComponents = dynamic_cast<const GameObject*>(&target) != nullptr;
  return AnyWhere(
      [&](const detail::TweenCore& t) { return BelongsTo(t.target, target, withComponents); });
}

int TweenSubsystem::KillTweensOf(const void* resource, bool complete) {
  if (!resource) return 0;
  return KillWhere([&](const detail::TweenCore& t) { return t.resourceKey == resource; }, complete);
}

bool TweenSubsystem::IsTweening(const void* resource) const {
  return resource &&
         AnyWhere([&](const detail::TweenCore& t) { return t.resourceKey == resource; });
}

void TweenSubsystem::KillAll(bool complete) {
  KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

std::size_t TweenSubsystem::ActiveCount() const {
  std::size_t count = 0;
  ForEachTopLevel([&](detail::TweenCore& tween) { count += tween.Active() ? 1 : 0; });
  return count;
}

}  // namespace engine

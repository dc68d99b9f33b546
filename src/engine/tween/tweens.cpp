/*
 * Builds general-purpose tweens and returns handles to them. The To and Value overloads funnel
 * into two templates that make a value core through MakeValue, while delayed calls and sequences
 * build their own core; a core is scheduled before its handle is returned, and the world's
 * TweenSubsystem then advances it frame by frame. The kill and query functions go the other way,
 * from an object to the subsystem of its world.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {
namespace {

// Leaves hasFrom false, so the start is read when the tween starts, not when it is made: a tween
// to 10 made while the value is 0 but started when it is 4 runs from 4 to 10.
template <TweenValue T>
ValueTween<T> Through(std::function<T()> getter, std::function<void(T)> setter, const T& to,
                      float duration) {
  return detail::MakeValue<T>(std::move(getter), std::move(setter), to, duration, nullptr, nullptr);
}

template <TweenValue T>
ValueTween<T> Plain(std::function<void(T)> setter, const T& from, const T& to, float duration) {
  auto tween = detail::MakeValue<T>(nullptr, std::move(setter), to, duration, nullptr, nullptr);
  // The cast holds because MakeValue<T> makes a ValueCore<T> even when the tween cannot be
  // scheduled. With no getter to ask, from and hasFrom must both be set here, before the first
  // update starts the tween.
  auto* core = static_cast<detail::ValueCore<T>*>(detail::HandleAccess::Core(tween).get());
  core->from = from;
  core->hasFrom = true;
  return tween;
}

// The wait is the duration of a bare LeafCore, whose Apply writes nothing, and the call is its
// completion callback.
Tween Delayed(float seconds, std::function<void()> call, bool unscaled) {
  auto core = std::make_shared<detail::LeafCore>();
  // Negative and NaN seconds fail the comparison and become 0. Even then the call waits for a
  // later frame, since the subsystem passes over a tween in the frame that made it.
  core->duration = seconds > 0 ? seconds : 0;
  core->unscaled = unscaled;
  core->onComplete = std::move(call);
  detail::Schedule(core, nullptr);
  return detail::HandleAccess::Wrap<Tween>(core);
}

// Null means either an object without a world or a world without the subsystem; callers treat both
// as having no tweens.
TweenSubsystem* SubsystemOf(const Object& target) {
  World* world = detail::WorldOf(target);
  return world ? world->Get<TweenSubsystem>() : nullptr;
}

}  // namespace

ValueTween<float> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration) {
  // T can be deduced here because the arguments are already std::function objects; a bare lambda
  // would not deduce, so the typed overloads do that conversion.
  return Through(std::move(getter), std::move(setter), to, duration);
}
ValueTween<Vector2> To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       const Vector2& to, float duration) {
  return Through(std::move(getter), std::move(setter), to, duration);
}
ValueTween<Vector3> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& to, float duration) {
  return Through(std::move(getter), std::move(setter), to, duration);
}
ValueTween<Vector4> To(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                       const Vector4& to, float duration) {
  return Through(std::move(getter), std::move(setter), to, duration);
}
ValueTween<Color> To(std::function<Color()> getter, std::function<void(Color)> setter,
                     const Color& to, float duration) {
  return Through(std::move(getter), std::move(setter), to, duration);
}
ValueTween<Quaternion> To(std::function<Quaternion()> getter,
                          std::function<void(Quaternion)> setter, const Quaternion& to,
                          float duration) {
  return Through(std::move(getter), std::move(setter), to, duration);
}

ValueTween<float> Value(std::function<void(float)> setter, float from, float to, float duration) {
  return Plain(std::move(setter), from, to, duration);
}
ValueTween<Vector2> Value(std::function<void(Vector2)> setter, const Vector2& from,
                          const Vector2& to, float duration) {
  return Plain(std::move(setter), from, to, duration);
}
ValueTween<Vector3> Value(std::function<void(Vector3)> setter, const Vector3& from,
                          const Vector3& to, float duration) {
  return Plain(std::move(setter), from, to, duration);
}
ValueTween<Vector4> Value(std::function<void(Vector4)> setter, const Vector4& from,
                          const Vector4& to, float duration) {
  return Plain(std::move(setter), from, to, duration);
}
ValueTween<Color> Value(std::function<void(Color)> setter, const Color& from, const Color& to,
                        float duration) {
  return Plain(std::move(setter), from, to, duration);
}
ValueTween<Quaternion> Value(std::function<void(Quaternion)> setter, const Quaternion& from,
                             const Quaternion& to, float duration) {
  return Plain(std::move(setter), from, to, duration);
}

Tween DelayedCall(float seconds, std::function<void()> call) {
  return Delayed(seconds, std::move(call), true);
}

Tween DelayedCallScaled(float seconds, std::function<void()> call) {
  // At time scale 0.5 a wait of 2 seconds lasts 4 real seconds.
  return Delayed(seconds, std::move(call), false);
}

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Scheduled while still empty: the subsystem does not advance it during this frame, which leaves
  // the caller time to fill it.
  detail::Schedule(core, nullptr);
  return detail::HandleAccess::Wrap<Sequence>(core);
}

ValueTween<float> TimeScale(World& world, float to, float duration) {
  Time* time = &world.GetTime();
  // The lambdas hold a plain pointer to the world's Time, so the tween is scheduled in that same
  // world and not in the current one.
  return detail::MakeValue<float>([time] { return time->TimeScale(); },
                                  [time](float scale) { time->SetTimeScale(scale); }, to, duration,
                                  nullptr, &world);
}

int Kill(const Object& target, bool complete) {
  TweenSubsystem* tweens = SubsystemOf(target);
  return tweens ? tweens->KillTweensOf(target, complete) : 0;
}

// KillTweensOf includes components only when its target is a GameObject; a Transform passed as a
// plain Object would match its own id alone.
int Kill(const Transform& target, bool complete) { return Kill(target.GetGameObject(), complete); }

bool IsTweening(const Object& target) {
  TweenSubsystem* tweens = SubsystemOf(target);
  return tweens && tweens->IsTweening(target);
}

bool IsTweening(const Transform& target) { return IsTweening(target.GetGameObject()); }

}  // namespace engine::tween

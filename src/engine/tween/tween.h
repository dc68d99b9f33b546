#pragma once
// Handles to tweens, sequences and delayed calls.
//
// A handle is a small value that may be empty; copies refer to the same tween. Options return the
// handle itself so that they chain:
//
//   tween::LocalMoveX(panel, 0, 0.5f).SetEase(Ease::InOutSine).OnComplete([this] { Shown(); });
//
// A tween runs from the frame after the one it was made in, on scaled time unless SetUnscaled is
// given. Its value at every frame follows from the time it has run alone. A tween with a target
// (every shortcut has one; SetTarget binds any other tween) ends silently at its next update once
// the target is destroyed: no value is written and no callback runs. A finished, killed or
// completed tween is gone for good; its handles read as inactive.
//
// Set a tween's options before it goes into a sequence: the sequence lays its tweens out by their
// delay, duration and loops at that moment and then drives their time itself.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
class TweenCore;
struct HandleAccess;
}  // namespace detail

enum class LoopType {
  Restart,  // every pass runs from the start value to the end value
  Yoyo,     // every other pass runs back from the end value to the start value
};

inline constexpr int kInfiniteLoops = -1;

class TweenHandle {
 public:
  TweenHandle() = default;

  // Scheduled or running, its target (if any) alive, and not finished, killed or completed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;

  // Stops the tween where it is; with complete, it first jumps to its end (see Complete). A tween
  // inside a sequence just stops, and the sequence goes on without it.
  void Kill(bool complete = false);
  // Jumps to the end value and runs the completion callback (and the start callback first if it
  // had not started). Endless loops end with the pass under way. A sequence runs every callback it
  // still had ahead, in order. Does nothing to a tween inside a sequence: its sequence drives it.
  void Complete();
  void Pause();
  void Play();

  // Seconds on the tween's clock since it was scheduled, delay included.
  float Elapsed() const;
  // One pass, in seconds; for a speed-based tween known once it has started.
  float Duration() const;

  // Forgets the tween without stopping it.
  void Reset() { core_.reset(); }
  bool Empty() const { return core_ == nullptr; }
  bool operator==(const TweenHandle& other) const { return core_ == other.core_; }

 protected:
  friend struct detail::HandleAccess;

  void SetDelayImpl(float seconds);
  void SetLoopsImpl(int loops, LoopType type);
  void SetEaseImpl(Ease ease);
  void SetCurveImpl(const AnimationCurve& curve);
  void SetRelativeImpl(bool relative);
  void SetSpeedBasedImpl(bool speedBased);
  void SetUnscaledImpl(bool unscaled);
  void SetTargetImpl(const Object& target);
  void OnStartImpl(std::function<void()> callback);
  void OnUpdateImpl(std::function<void()> callback);
  void OnCompleteImpl(std::function<void()> callback);

  std::shared_ptr<detail::TweenCore> core_;
};

// The chaining options shared by every kind of tween. Self is the handle type they return.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  TweenOptions() = default;
  TweenOptions(const TweenHandle& other) : TweenHandle(other) {}

  // Waits this long (on the tween's clock) before it starts and reads its start value.
  Self& SetDelay(float seconds) {
    SetDelayImpl(seconds);
    return static_cast<Self&>(*this);
  }
  // loops passes in all (kInfiniteLoops: forever). The delay runs once, before the first pass.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    SetLoopsImpl(loops, type);
    return static_cast<Self&>(*this);
  }
  Self& SetEase(Ease ease) {
    SetEaseImpl(ease);
    return static_cast<Self&>(*this);
  }
  // A keyed curve read from time 0 to 1. An empty curve keeps the current easing.
  Self& SetEase(const AnimationCurve& curve) {
    SetCurveImpl(curve);
    return static_cast<Self&>(*this);
  }
  // The end value is an offset added to the start value (for rotations: applied after it).
  Self& SetRelative(bool relative = true) {
    SetRelativeImpl(relative);
    return static_cast<Self&>(*this);
  }
  // The duration given is a speed in units (degrees for rotations) per second; the duration is
  // worked out from the distance when the tween starts. Ignored inside sequences.
  Self& SetSpeedBased(bool speedBased = true) {
    SetSpeedBasedImpl(speedBased);
    return static_cast<Self&>(*this);
  }
  // Runs on real time, unaffected by the time scale.
  Self& SetUnscaled(bool unscaled = true) {
    SetUnscaledImpl(unscaled);
    return static_cast<Self&>(*this);
  }
  // Binds the tween's life to an object: once the object is destroyed the tween ends silently, and
  // tween::Kill(object) finds it. Shortcuts bind their object already.
  Self& SetTarget(const Object& target) {
    SetTargetImpl(target);
    return static_cast<Self&>(*this);
  }
  // Callbacks (each replaces an earlier one of its kind): when the tween starts (after its delay),
  // after every update that moved it, and when it reaches its end.
  Self& OnStart(std::function<void()> callback) {
    OnStartImpl(std::move(callback));
    return static_cast<Self&>(*this);
  }
  Self& OnUpdate(std::function<void()> callback) {
    OnUpdateImpl(std::move(callback));
    return static_cast<Self&>(*this);
  }
  Self& OnComplete(std::function<void()> callback) {
    OnCompleteImpl(std::move(callback));
    return static_cast<Self&>(*this);
  }
};

// Any tween, kept for later control (a field such as the running slide of a panel).
class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;
  Tween(const TweenHandle& other) : TweenOptions(other) {}
};

// The kinds of value a tween can animate. Euler angles are a Vector3 of degrees.
template <class T>
concept TweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

// A tween of one value, as the shortcuts and tween::To return it.
template <TweenValue T>
class ValueTween : public TweenOptions<ValueTween<T>> {
 public:
  ValueTween() = default;

  // Starts from value instead of the value read when the tween starts, and writes value to the
  // target at once (so a panel sits at its start point during the delay).
  ValueTween& From(const T& value);
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Vector4>;
extern template class ValueTween<Color>;
extern template class ValueTween<Quaternion>;

// A timeline of tweens, intervals and callbacks; itself a tween (it can be delayed, looped, eased,
// killed, completed and put into another sequence). Its easing is linear unless set. Its layout is
// fixed when it starts: adding to a sequence that has started is refused with a logged error.
// Callbacks run when the timeline passes them going forward (in a yoyo loop: on the forward
// passes); a restart loop puts every tween inside back to its start first.
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  // After everything so far.
  Sequence& Append(const TweenHandle& tween);
  // Alongside the tween or callback added last (at its start time).
  Sequence& Join(const TweenHandle& tween);
  // At a time from the start of the sequence.
  Sequence& Insert(float at, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);
};

}  // namespace engine

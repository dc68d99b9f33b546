/*
 * A driver calls GoTo with a time on the tween's clock; it takes off the delay, starts the tween
 * once if needed and seeks. For a single value, seeking finds the pass and the fraction within it,
 * eases the fraction, writes the interpolated value and then reports to the callbacks. User code
 * runs in the middle of this and may kill or complete the tween, so the dead flag is checked again
 * after such calls and completion is put off until the seek is over. Scheduling hands a new core
 * to the tween subsystem of its world.
 */
#include "engine/tween/tween_core.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_subsystem.h"

namespace engine::detail {

// ---- time rules ----

bool TweenCore::Active() const { return !dead && TargetAlive() && (!parent || parent->Active()); }

// With a delay of 1 and three passes of 2 seconds this is 7; the delay counts once.
double TweenCore::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(duration) * PassCount();
}

TweenCore::Where TweenCore::Locate(double t) const {
  const double d = duration;
  const int passes = PassCount();
  // No length means no fraction to work out, so the tween is at its end at once and the division
  // below is avoided.
  if (!(d > 0)) return {passes > 0 ? passes - 1 : 0, 1.0, true};
  if (passes > 0 && t >= d * passes - kTimeTolerance) return {passes - 1, 1.0, true};
  // With passes of 2 seconds, t = 5 gives 2.5: pass 2, counted from 0, at fraction 0.5.
  const double passesSoFar = t / d;
  const double whole = std::floor(passesSoFar);
  auto pass = static_cast<std::int64_t>(whole);
  double fraction = passesSoFar - whole;
  // A time just short of a boundary through rounding counts as the start of the next pass, not the
  // very end of this one.
  if ((1.0 - fraction) * d <= kTimeTolerance) {  // on a pass boundary
    ++pass;
    fraction = 0.0;
  }
  return {pass, std::max(0.0, fraction), false};
}

float TweenCore::Eased(double fraction) const {
  auto f = static_cast<float>(fraction);
  // A curve wins over the named ease and is read only between 0 and 1.
  if (curve) {
    if (f <= 0.0f) return curve->Evaluate(0.0f);
    if (f >= 1.0f) return curve->Evaluate(1.0f);
    return curve->Evaluate(f);
  }
  return EaseValue(ease, f);
}

void TweenCore::EnsureStarted() {
  if (started || dead) return;
  // Set before the calls below, so a callback that leads back here cannot start the tween twice.
  // Begin comes before onStart, so the start value is read before the callback can change it.
  started = true;
  Begin();
  if (onStart) onStart();
}

void TweenCore::GoTo(double p) {
  if (dead) return;
  if (!TargetAlive()) {
    dead = true;
    return;
  }
  // Marks that user callbacks may be running; a Complete called from one is noted and carried out
  // after the seek.
  busy_ = true;
  const double t = p - delay;
  if (t < 0) {
    // Going back before the delay restores the start value, but the tween stays started and does
    // not read a new one.
    if (started) Rewind();
  } else {
    EnsureStarted();
    if (!dead) Seek(t);
  }
  busy_ = false;
  if (completeRequested_ && !dead) {
    completeRequested_ = false;
    Complete();
  }
}

void TweenCore::Complete() {
  if (dead || parent || completing_) return;
  if (busy_) {
    completeRequested_ = true;
    return;
  }
  // Stops onComplete, or any callback run on the way, from completing the tween again.
  completing_ = true;
  if (!TargetAlive()) {
    dead = true;
    return;
  }
  // Must come before the span is used, since a speed-based duration is known only after Begin.
  EnsureStarted();
  if (dead) return;
  if (loops < 0) {
    // An endless tween ends with the pass it is in.
    double t = std::max(0.0, elapsed - delay);
    // With passes of 2 seconds and 5 seconds run, this gives 3 passes, which makes the span
    // finite. The cap keeps the number within int.
    double pass = duration > 0 ? std::floor(t / duration) + 1 : 1;
    loops = static_cast<int>(std::min(pass, 1e9));
  }
  GoTo(Span());
  dead = true;
}

// Dropping the callbacks frees what they captured, including a handle to this same tween, which
// would otherwise keep the core alive in a cycle.
void TweenCore::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  curve.reset();
}

// ---- leaves ----

void TweenCore::ReportSeek(bool finished) {
  if (onUpdate) onUpdate();
  if (dead) return;
  if (!finished) {
    completed = false;
  } else if (!completed) {
    // Completion is reported once however often the end is sought; moving back before the end arms
    // it again.
    completed = true;
    if (onComplete) onComplete();
  }
}

void LeafCore::Seek(double t) {
  const Where where = Locate(t);
  const bool backward = Backward(where.pass);
  // The fraction is mirrored before easing, so a backward pass retraces the forward one: 0.25 on
  // the way back eases as 0.75.
  Apply(Eased(backward ? 1.0 - where.fraction : where.fraction));
  if (dead) return;
  ReportSeek(where.finished);
}

void LeafCore::Rewind() {
  // Writes the value without running any callback.
  Apply(Eased(0.0));
  completed = false;
}

// ---- values ----

namespace {

template <class T>
T Interpolate(const T& a, const T& b, float s) {
  // The ends are returned as they are, so rounding cannot leave the value slightly off. Shares
  // beyond 1 overshoot: from 10 to 20, 1.1 gives 21.
  if (s == 0.0f) return a;
  if (s == 1.0f) return b;
  return a + (b - a) * s;
}

template <>
Color Interpolate(const Color& a, const Color& b, float s) {
  if (s == 0.0f) return a;
  if (s == 1.0f) return b;
  return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s,
          a.a + (b.a - a.a) * s};
}

template <>
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float s) {
  if (s == 0.0f) return a;
  if (s == 1.0f) return b;
  // Slerp takes the shorter arc, and normalizing keeps rounding from building up in the result.
  return glm::normalize(glm::slerp(a, b, s));
}

template <class T>
T Offset(const T& start, const T& by) {
  return start + by;
}

template <>
Color Offset(const Color& start, const Color& by) {
  return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
}

template <>
Quaternion Offset(const Quaternion& start, const Quaternion& by) {
  // The order matters: by on the right turns about the start's own axes, on the left it would turn
  // about the outer ones.
  return glm::normalize(start * by);
}

float Distance(float a, float b) { return std::fabs(b - a); }
template <int N>
float Distance(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
  return glm::length(b - a);
}
float Distance(const Color& a, const Color& b) { return glm::length(b.ToVector() - a.ToVector()); }
float Distance(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }

}  // namespace

template <TweenValue T>
void ValueCore<T>::SetFrom(const T& value) {
  from = value;
  hasFrom = true;
  // Once the tween has started, a new from value no longer changes the run, as start_ is already
  // set.
  if (!started && !dead && TargetAlive() && set) set(value);
}

template <TweenValue T>
void ValueCore<T>::Release() {
  TweenCore::Release();
  get = nullptr;
  set = nullptr;
  endAtStart = nullptr;
}

template <TweenValue T>
void ValueCore<T>::Begin() {
  // The getter is called only when no From was given and a getter exists.
  start_ = hasFrom || !get ? from : get();
  end_ = endAtStart ? endAtStart() : to;
  // Must precede the speed step, which needs the real end: start 5 with offset 3 ends at 8, and a
  // speed of 2 then gives 1.5 seconds.
  if (relative) end_ = Offset(start_, end_);
  // A tween in a sequence keeps its duration, because the layout was built from it.
  if (speedBased && !parent) {
    const float speed = duration;
    duration = speed > 0 ? Distance(start_, end_) / speed : 0.0f;
  }
}

template <TweenValue T>
void ValueCore<T>::Apply(float share) {
  if (set) set(Interpolate(start_, end_, share));
}

template class ValueCore<float>;
template class ValueCore<Vector2>;
template class ValueCore<Vector3>;
template class ValueCore<Vector4>;
template class ValueCore<Color>;
template class ValueCore<Quaternion>;

// ---- scheduling ----

World* WorldOf(const Object& target) {
  if (auto* object = dynamic_cast<const GameObject*>(&target)) return &object->GetWorld();
  if (auto* component = dynamic_cast<const Component*>(&target)) return component->GetWorld();
  // Other kinds of object have no world to ask, so the current one is used.
  return World::Current();
}

TweenSubsystem* SubsystemFor(World* world) {
  if (!world) world = World::Current();
  TweenSubsystem* tweens = world ? world->Get<TweenSubsystem>() : nullptr;
  if (!tweens) Log::Error("Tweens: this world has no tween subsystem; the tween does not run");
  return tweens;
}

void Schedule(const std::shared_ptr<TweenCore>& core, World* world) {
  // Resolved here as well as in SubsystemFor, because the world's time is needed below.
  if (!world) world = World::Current();
  if (TweenSubsystem* tweens = SubsystemFor(world))
    tweens->Add(core, world->GetTime());
  else
    core->dead = true;
}

}  // namespace engine::detail

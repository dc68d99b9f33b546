/*
 * Plays a controller's states on one object. Advance is the frame step: it fires pending entry
 * cues, takes a transition that holds now, or else moves the play head to the nearest exit time or
 * the end of the frame, and repeats while frame time is left. States are entered through Enter,
 * which raises serial_ so that cue code can tell when a handler has switched state under it.
 * Parameter values sit in values_ at the same indices as the controller's parameters. Tracks are
 * resolved per state and written on entry and as the machine advances.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Transitions (and re-entries) taken within one advance; guards against a ring of states that
// complete at once.
constexpr int kMaxStepsPerAdvance = 16;
// Passes of a looping state whose cues fire within one advance; a longer frame skips the cues of
// the oldest passes rather than calling them by the thousand.
constexpr double kMaxCuePasses = 16;

}  // namespace

// Not attached to an object yet: the machine is set up when the animator is first enabled.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  // Parameters can be read and set before the first enable, but the Rebind in OnEnable normally
  // puts them back to their defaults.
  ResetValues();
}

// A copy carries the settings, the bindings and the parameter values; its machine starts afresh
// when it is enabled.
Animator::Animator(const Animator& other)
    : Component(other),
      controller_(other.controller_),
      values_(other.values_),
      speed_(other.speed_),
      unscaledTime_(other.unscaledTime_),
      keepStateOnDisable_(other.keepStateOnDisable_),
      floatBindings_(other.floatBindings_),
      colorBindings_(other.colorBindings_) {}

// The system's list refers to this object, so it has to leave the list before it goes away.
Animator::~Animator() {
  if (system_) system_->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Earlier messages concerned the old controller; clearing them lets the same text be logged
  // again for the new one.
  reported_.clear();
  Rebind();
}

void Animator::OnEnable() {
  // Keeping the state needs a state to keep: while state_ is negative the machine is started even
  // with keepStateOnDisable_ set.
  if (!keepStateOnDisable_ || state_ < 0) Rebind();
  if (auto* system = GetWorld()->Get<AnimationSystem>())
    system->Add(*this);
  else
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(),
                        "\" needs an AnimationSystem in its world"));
}

void Animator::OnDisable() {
  if (system_) system_->Remove(*this);
}

// Messages are compared by their full text, so the same problem under another name is still
// logged. The list is mutable because const getters report too.
void Animator::ReportOnce(std::string message) const {
  if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
  Log::Error(message);
  reported_.push_back(std::move(message));
}

// ---- parameters ----

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  if (!controller_) {
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(), "\" has no controller"));
    return -1;
  }
  int index = controller_->FindParameter(name);
  if (index < 0) {
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(), "\": parameter \"", name,
                        "\" does not exist"));
    return -1;
  }
  AnimatorParameterType actual = controller_->Parameters()[static_cast<std::size_t>(index)].type;
  // A Bool request also accepts a Trigger, so GetBool can tell whether a trigger is still waiting
  // to be consumed. The reverse is refused.
  bool readsAsBool =
      type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
  if (actual != type && !readsAsBool) {
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(), "\": parameter \"", name,
                        "\" is not a ", ParameterTypeName(type)));
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
    values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
    values_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- playback ----

void Animator::ResetValues() {
  // Rebuilt in the controller's parameter order, because FindParameter results and condition
  // indices address this array directly.
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->Parameters()) values_.push_back(p.defaultValue);
}

void Animator::Rebind() {
  ResetValues();
  if (!controller_) {
    state_ = -1;
    // Enter is not reached on this path, so the serial is raised by hand; a cue pass in progress
    // then sees the change and stops.
    ++serial_;
    return;
  }
  if (controller_->DefaultState() >= 0)
    Enter(controller_->DefaultState(), 0.0f);
  else
    state_ = -1;
}

bool Animator::HasState(std::string_view state) const {
  return controller_ && controller_->StateIndex(state) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) {
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(), "\" has no controller"));
    return;
  }
  int index = controller_->StateIndex(state);
  if (index < 0) {
    ReportOnce(
        Log::Cat("Animator on \"", GetGameObject().Name(), "\": state \"", state, "\" not found"));
    return;
  }
  // Negative starts are clamped to 0, but values above 1 are kept: 2.5 on a looping state of 2
  // seconds puts the play head at 5 seconds, halfway through the third pass.
  Enter(index, std::max(0.0f, normalizedTime));
}

const std::string& Animator::CurrentStateName() const {
  // Static because the name is returned by reference and must outlive the call.
  static const std::string kNone;
  return state_ >= 0 ? controller_->State(state_).Name() : kNone;
}

bool Animator::IsInState(std::string_view state) const {
  return state_ >= 0 && controller_->State(state_).Name() == state;
}

float Animator::NormalizedTime() const {
  if (state_ < 0) return 0.0f;
  float length = controller_->State(state_).Length();
  // A state without length counts as completed, so an exit time of up to 1 is met as soon as it is
  // entered.
  return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

// Handlers are not called from here; entryPending_ leaves the entry cues to the next step of
// Advance. The serial rises even when a state re-enters itself. Resolved tracks index into the old
// state's list, so they are dropped before the new pose is applied, and passing false keeps
// targets that are still missing from being reported.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  time_ = static_cast<double>(normalizedTime) * controller_->State(state).Length();
  entryPending_ = true;
  ++serial_;
  tracksResolved_ = false;
  ApplyTracks(false);
}

double Animator::Rate() const {
  const AnimatorState& s = controller_->State(state_);
  double rate = static_cast<double>(speed_) * s.Speed();
  if (s.SpeedParameter() >= 0) rate *= values_[static_cast<std::size_t>(s.SpeedParameter())];
  // Zero or less, and NaN, all become 0, so the play head never runs backwards. Speeds multiply:
  // 1.0 for the machine, 2.0 for the state and 0.5 from its parameter give a rate of 1.
  return rate > 0 ? rate : 0.0;
}

// All conditions must hold, and a transition without conditions holds at once. A negative target
// or parameter index makes it fail, which is what lets Take use both without checking. The negated
// comparisons make a NaN value fail as well.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (t.To() < 0) return false;
  for (const AnimatorCondition& c : t.Conditions()) {
    if (c.parameter < 0) return false;
    float v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
      case AnimatorConditionMode::If:
        if (v == 0.0f) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (v != 0.0f) return false;
        break;
      case AnimatorConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

bool Animator::CanTake(const AnimatorTransition& t, bool ignoreExitTime) const {
  // Without this, an any-state transition whose conditions stay true would restart its own target
  // on each step.
  if (t.From() == AnimatorTransition::kAnyState && t.To() == state_ && !t.AllowsSelf())
    return false;
  if (!ConditionsHold(t)) return false;
  return ignoreExitTime || !t.HasExitTime() || NormalizedTime() >= t.ExitTime();
}

// Any-state transitions come before the state's own, and within each list the first that can be
// taken wins.
int Animator::FindImmediateTransition() const {
  for (int i : controller_->AnyStateTransitions())
    if (CanTake(controller_->Transition(i), false)) return i;
  for (int i : controller_->State(state_).Transitions())
    if (CanTake(controller_->Transition(i), false)) return i;
  return -1;
}

void Animator::Take(const AnimatorTransition& t) {
  // Only triggers named by this transition are consumed; others stay set for a later one. This
  // happens before Enter, so setters run by the new pose already see them cleared.
  for (const AnimatorCondition& c : t.Conditions()) {
    const auto& p = controller_->Parameters()[static_cast<std::size_t>(c.parameter)];
    if (p.type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
  }
  Enter(t.To(), t.Offset());
}

void Animator::Advance(float deltaSeconds) {
  // The negated test also turns away NaN. A delta of 0 goes on, so entry cues and transitions that
  // are due still happen without time passing.
  if (!controller_ || state_ < 0 || !(deltaSeconds >= 0.0f)) return;
  // A cue may replace the controller; the one being played must outlive this call.
  std::shared_ptr<const AnimatorController> keep = controller_;
  double remaining = deltaSeconds;

  // When the steps run out, the rest of the frame's time is dropped and the pose reached so far is
  // applied below.
  for (int step = 0; step < kMaxStepsPerAdvance; ++step) {
    if (entryPending_) {
      // Cleared before firing, because a handler that calls Play sets it again and that request
      // must survive until the next advance.
      entryPending_ = false;
      if (!FireCues(time_, time_, true)) return;
    }
    // An immediate transition uses no time; the next step carries the whole remainder into the new
    // state.
    if (int i = FindImmediateTransition(); i >= 0) {
      Take(controller_->Transition(i));
      continue;
    }

    const AnimatorState& s = controller_->State(state_);
    const double rate = Rate();
    const double end = time_ + remaining * rate;

    // The first exit time this advance reaches, among transitions whose conditions hold.
    const AnimatorTransition* exit = nullptr;
    double exitAt = end;
    auto consider = [&](int index) {
      const AnimatorTransition& t = controller_->Transition(index);
      if (!t.HasExitTime() || !CanTake(t, true)) return;
      double at = static_cast<double>(t.ExitTime()) * s.Length();
      // Exits at or behind the play head are left to FindImmediateTransition. One exactly at the
      // end of this step is accepted, and on a tie the one considered first stays, so any-state
      // transitions win.
      if (at > time_ && (at < exitAt || (!exit && at <= exitAt))) {
        exit = &t;
        exitAt = at;
      }
    };
    for (int i : controller_->AnyStateTransitions()) consider(i);
    for (int i : s.Transitions()) consider(i);

    if (!exit) {
      if (!FireCues(time_, end, false)) return;
      // Needed even after firing cues, since FireCues leaves the play head on the last cue it
      // fired.
      time_ = end;
      break;
    }
    if (!FireCues(time_, exitAt, false)) return;
    time_ = exitAt;
    ApplyTracks(true);  // the state ends in its pose at the exit time
    // Converted back to frame seconds because the next state has its own rate. From 0.7 with 0.1
    // seconds left at rate 2, the end is 0.9; an exit at 0.75 leaves 0.15 / 2 = 0.075 seconds.
    remaining = rate > 0 ? (end - exitAt) / rate : 0.0;
    Take(*exit);
  }
  ApplyTracks(true);
}

// Returns false if the handler or an OnCue listener entered another state or disabled the
// animator. One that was already inactive, as when Advance is called directly, is not stopped for
// that.
bool Animator::Fire(const AnimationCue& cue, std::uint64_t serial) {
  const bool wasActive = IsActiveAndEnabled();
  if (cue.handler) cue.handler(GetGameObject(), cue);
  OnCue.Raise(cue);
  return serial_ == serial && (!wasActive || IsActiveAndEnabled());
}

// The range excludes its start unless includeFrom is set and includes its end, so back-to-back
// calls do not fire a cue twice.
bool Animator::FireCues(double from, double to, bool includeFrom) {
  const AnimatorState& s = controller_->State(state_);
  const std::vector<AnimationCue>& cues = s.Cues();
  if (cues.empty()) return true;
  const std::uint64_t serial = serial_;
  const double length = s.Length();

  auto fireRange = [&](double base, double lo, double hi, bool inclusive) {
    for (const AnimationCue& cue : cues) {
      double c = cue.time;
      // Stopping here relies on the cues being in ascending time order.
      if (c > hi) break;
      if (inclusive ? c < lo : c <= lo) continue;
      // The play head stands on the cue while its handlers run, so they read the cue's own time,
      // with completed passes included.
      time_ = base + c;
      if (!Fire(cue, serial)) return false;
    }
    return true;
  };

  if (length <= 0) return !includeFrom || fireRange(0, 0, 0, true);
  if (!s.Loop()) {
    double hi = std::min(to, length);
    // Once past its end a non-looping state fires nothing more. With length 1, a move from 0.9 to
    // 1.4 covers cues up to 1, and the next move starts beyond it.
    if (from > hi || (from == hi && !includeFrom)) return true;
    return fireRange(0, from, hi, includeFrom);
  }

  double first = std::floor(from / length);
  const double last = std::floor(to / length);
  // Jumping from pass 0 to pass 40 starts at pass 24 instead, including the cues at its very
  // start.
  if (last - first > kMaxCuePasses) {
    first = last - kMaxCuePasses;
    includeFrom = true;
    from = first * length;
  }
  // With length 1, a move from 0.9 to 2.3 covers 0.9 to 1, then 0 to 1, then 0 to 0.3. Later
  // passes include their start, so a cue at 0 fires on each wrap.
  for (double pass = first; pass <= last; ++pass) {
    const double base = pass * length;
    const double lo = pass == first ? from - base : 0.0;
    const double hi = pass == last ? to - base : length;
    if (!fireRange(base, lo, hi, pass == first ? includeFrom : true)) return false;
  }
  return true;
}

// ---- tracks ----

void Animator::BindFloat(std::string binding, FloatSetter setter) {
  auto it = std::find_if(floatBindings_.begin(), floatBindings_.end(),
                         [&](const FloatBinding& b) { return b.name == binding; });
  if (it != floatBindings_.end())
    it->setter = std::move(setter);
  else
    floatBindings_.push_back({std::move(binding), std::move(setter)});
  // The current state's tracks are looked up again, so one that had no setter can find this one.
  tracksResolved_ = false;
}

void Animator::BindColor(std::string binding, ColorSetter setter) {
  auto it = std::find_if(colorBindings_.begin(), colorBindings_.end(),
                         [&](const ColorBinding& b) { return b.name == binding; });
  if (it != colorBindings_.end())
    it->setter = std::move(setter);
  else
    colorBindings_.push_back({std::move(binding), std::move(setter)});
  tracksResolved_ = false;
}

// Looks up the targets and bindings of the current state's tracks. Builders usually add the
// children and bind the setters after the Animator, so what is missing now is looked up again
// (and reported) only when the machine advances.
void Animator::ResolveTracks() {
  resolved_.clear();
  // Set even if some tracks fail below; those stay not ready and ApplyTracks retries them one by
  // one.
  tracksResolved_ = true;
  if (state_ < 0) return;
  const AnimatorState& s = controller_->State(state_);
  for (std::size_t i = 0; i < s.Tracks().size(); ++i) {
    ResolvedTrack r;
    r.track = static_cast<int>(i);
    Resolve(r);
    resolved_.push_back(std::move(r));
  }
}

bool Animator::Resolve(ResolvedTrack& r) {
  const AnimationTrack& track =
      controller_->State(state_).Tracks()[static_cast<std::size_t>(r.track)];
  if (track.path.empty()) {
    r.target = Handle<GameObject>(&GetGameObject());
  } else if (Transform* child = GetTransform().Find(track.path)) {
    r.target = Handle<GameObject>(&child->GetGameObject());
  } else {
    return false;
  }
  if (track.property == TrackProperty::Float || track.property == TrackProperty::Color) {
    auto find = [&](const auto& bindings) {
      // An entry with an empty setter counts as unbound, so ApplyTracks never calls an empty
      // function.
      for (std::size_t b = 0; b < bindings.size(); ++b)
        if (bindings[b].name == track.binding && bindings[b].setter) return static_cast<int>(b);
      return -1;
    };
    r.binding =
        track.property == TrackProperty::Float ? find(floatBindings_) : find(colorBindings_);
    if (r.binding < 0) return false;
  }
  r.ready = true;
  return true;
}

void Animator::ReportUnresolved(const ResolvedTrack& r) const {
  const AnimatorState& s = controller_->State(state_);
  const AnimationTrack& track = s.Tracks()[static_cast<std::size_t>(r.track)];
  // The child is looked up again to tell which half of Resolve failed: the path or the binding.
  if (!track.path.empty() && !GetTransform().Find(track.path))
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(), "\": state \"", s.Name(),
                        "\" animates a missing child \"", track.path, "\""));
  else
    ReportOnce(Log::Cat("Animator on \"", GetGameObject().Name(), "\": nothing is bound to \"",
                        track.binding, "\" (state \"", s.Name(), "\")"));
}

void Animator::ApplyTracks(bool advancing) {
  if (state_ < 0) return;
  if (!tracksResolved_) ResolveTracks();
  if (resolved_.empty()) return;
  const AnimatorState& s = controller_->State(state_);
  const double length = s.Length();
  float t = 0.0f;
  if (length > 0)
    t = static_cast<float>(s.Loop() ? std::fmod(time_, length) : std::min(time_, length));

  for (ResolvedTrack& r : resolved_) {
    if (!r.ready) {
      if (!advancing) continue;
      if (!Resolve(r)) {
        ReportUnresolved(r);
        continue;
      }
    }
    GameObject* target = r.target.Get();
    // The target may have gone since it was resolved; its track is then skipped without a report.
    if (!target) continue;
    const AnimationTrack& track = s.Tracks()[static_cast<std::size_t>(r.track)];
    const auto& curves = track.curves;
    Transform& transform = target->GetTransform();
    auto blend = [&](Vector3 v) {
      for (int axis = 0; axis < 3; ++axis)
        if (!curves[static_cast<std::size_t>(axis)].Empty())
          v[axis] = curves[static_cast<std::size_t>(axis)].Evaluate(t);
      return v;
    };
    switch (track.property) {
      case TrackProperty::LocalPosition:
        transform.SetLocalPosition(blend(transform.LocalPosition()));
        break;
      case TrackProperty::LocalScale:
        transform.SetLocalScale(blend(transform.LocalScale()));
        break;
      case TrackProperty::LocalEulerAngles: {
        // With all three axes keyed the starting value is overwritten completely, so the current
        // angles are read only when an unkeyed axis has to keep its own.
        bool full = !curves[0].Empty() && !curves[1].Empty() && !curves[2].Empty();
        transform.SetLocalEulerAngles(blend(full ? Vector3(0) : transform.LocalEulerAngles()));
        break;
      }
      case TrackProperty::Float:
        floatBindings_[static_cast<std::size_t>(r.binding)].setter(*target, curves[0].Evaluate(t));
        break;
      case TrackProperty::Color: {
        auto channel = [&](std::size_t i) {
          return curves[i].Empty() ? 1.0f : curves[i].Evaluate(t);
        };
        colorBindings_[static_cast<std::size_t>(r.binding)].setter(
            *target, Color(channel(0), channel(1), channel(2), channel(3)));
        break;
      }
    }
  }
}

}  // namespace engine

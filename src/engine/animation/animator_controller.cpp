/*
 * Builds a state machine step by step. Parameters, states and transitions sit in lists of the
 * controller and refer to one another by index, looked up from the name at the moment of the call.
 * Parameters and states must therefore be added before the conditions, speed parameters or
 * transitions that name them. Mistakes are logged, not thrown, and calls that return a reference
 * still give an object to chain on.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enum. Without a default case the compiler can still warn
  // when a new enumerator is not handled.
  return "?";
}

// ---- AnimatorTransition ----

AnimatorTransition::AnimatorTransition(AnimatorController& owner, int from, int to)
    : owner_(&owner), from_(from), to_(to) {}

// Shared end of the If... calls. It turns the name into an index and checks the type; either
// failure stores index -1.
AnimatorTransition& AnimatorTransition::Add(std::string_view parameter, AnimatorParameterType type,
                                            AnimatorConditionMode mode, float threshold) {
  int index = owner_->FindParameter(parameter);
  if (index < 0) {
    Log::Error(Log::Cat("Animator transition: parameter \"", parameter, "\" does not exist"));
  } else if (owner_->Parameters()[static_cast<std::size_t>(index)].type != type) {
    Log::Error(Log::Cat("Animator transition: parameter \"", parameter, "\" is not a ",
                        ParameterTypeName(type)));
    index = -1;
  }
  // A condition on a missing parameter stays in the list so that the transition is never taken.
  conditions_.push_back({index, mode, threshold});
  return *this;
}

// Bool and trigger conditions carry a threshold of 0, which only fills the field.
AnimatorTransition& AnimatorTransition::IfTrue(std::string_view p) {
  return Add(p, AnimatorParameterType::Bool, AnimatorConditionMode::If, 0);
}
AnimatorTransition& AnimatorTransition::IfFalse(std::string_view p) {
  return Add(p, AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0);
}
AnimatorTransition& AnimatorTransition::IfTrigger(std::string_view p) {
  return Add(p, AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0);
}
AnimatorTransition& AnimatorTransition::IfGreater(std::string_view p, float threshold) {
  return Add(p, AnimatorParameterType::Float, AnimatorConditionMode::Greater, threshold);
}
AnimatorTransition& AnimatorTransition::IfLess(std::string_view p, float threshold) {
  return Add(p, AnimatorParameterType::Float, AnimatorConditionMode::Less, threshold);
}

// Negative values, and NaN, become 0. There is no upper limit, so 2.5 is kept and means halfway
// through the third pass.
AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
  hasExitTime_ = true;
  exitTime_ = std::max(0.0f, normalizedTime);
  return *this;
}

// Clamped at 0 from below only, like the exit time.
AnimatorTransition& AnimatorTransition::StartAt(float normalizedOffset) {
  offset_ = std::max(0.0f, normalizedOffset);
  return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool allowed) {
  toSelf_ = allowed;
  return *this;
}

// ---- AnimatorState ----

AnimatorState::AnimatorState(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

// Stored as given: zero and negative factors are not clamped.
AnimatorState& AnimatorState::SetSpeed(float speed) {
  speed_ = speed;
  return *this;
}

// The index is not checked here. AnimatorController::SetSpeedParameter takes names instead and
// verifies the state, the parameter and its type first.
AnimatorState& AnimatorState::SetSpeedParameter(int parameterIndex) {
  speedParameter_ = parameterIndex;
  return *this;
}

// Keeps cues_ sorted by time. upper_bound finds the first later cue, so equal times stay in the
// order added: with cues at 0.2 and 0.5, another 0.5 goes in at index 2.
AnimatorState& AnimatorState::AddCue(AnimationCue cue) {
  auto at = std::upper_bound(cues_.begin(), cues_.end(), cue.time,
                             [](float t, const AnimationCue& c) { return t < c.time; });
  cues_.insert(at, std::move(cue));
  return *this;
}

// Leaves floatArgument and stringArgument at their defaults; a cue that needs them goes through
// the other overload.
AnimatorState& AnimatorState::AddCue(float time, std::string name, AnimationCue::Handler handler) {
  AnimationCue cue;
  cue.time = time;
  cue.name = std::move(name);
  cue.handler = std::move(handler);
  return AddCue(std::move(cue));
}

AnimatorState& AnimatorState::AddTrack(AnimationTrack track) {
  tracks_.push_back(std::move(track));
  return *this;
}

// ---- AnimatorController ----

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float value) {
  // Names are unique across all types. A duplicate returns the first definition's index and drops
  // the new type and default, so the index may belong to a parameter of another type.
  if (int existing = FindParameter(name); existing >= 0) {
    Log::Error(Log::Cat("Animator parameter \"", name, "\" is already defined"));
    return existing;
  }
  // Parameters are only ever appended, so an index stored in a condition or a state stays right.
  parameters_.push_back({std::move(name), type, value});
  return static_cast<int>(parameters_.size()) - 1;
}

// Values of all types share one float field; true is stored as 1 and false as 0.
int AnimatorController::AddBool(std::string name, bool defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
int AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}
// A trigger starts unset.
int AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}

int AnimatorController::FindParameter(std::string_view name) const {
  // Controllers hold a handful of parameters: a scan beats hashing the name.
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A duplicate name returns the existing state unchanged: the new length and loop flag are ignored,
// and chained calls add to the first state.
AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
  if (AnimatorState* existing = FindState(name)) {
    Log::Error(Log::Cat("Animator state \"", name, "\" is already defined"));
    return *existing;
  }
  // Appending to a deque does not move its elements, which keeps references handed out earlier
  // valid.
  states_.emplace_back(std::move(name), length, loop);
  // True only for the first state, whose index is 0.
  if (defaultState_ < 0) defaultState_ = 0;
  return states_.back();
}

// The index is the position in order of adding, and the number that transitions and defaultState_
// hold.
int AnimatorController::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].Name() == name) return static_cast<int>(i);
  return -1;
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
  int i = StateIndex(name);
  return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  int i = StateIndex(name);
  return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

// An unknown name leaves the current default in place.
void AnimatorController::SetDefaultState(std::string_view name) {
  int i = StateIndex(name);
  if (i < 0) {
    Log::Error(Log::Cat("Animator state \"", name, "\" not found"));
    return;
  }
  defaultState_ = i;
}

void AnimatorController::SetSpeedParameter(std::string_view state, std::string_view parameter) {
  AnimatorState* s = FindState(state);
  int p = FindParameter(parameter);
  // p < 0 has to be tested before the lookup, since -1 cast to size_t would index far outside the
  // list. On failure the state keeps the speed parameter it had.
  if (!s || p < 0 ||
      parameters_[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float) {
    Log::Error(Log::Cat("Animator speed parameter \"", parameter, "\" for state \"", state,
                        "\" needs an existing state and float parameter"));
    return;
  }
  s->SetSpeedParameter(p);
}

// Stores the transition in the controller's list and its index in the source state's list. The
// state's list keeps the order in which its transitions were added.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  int f = StateIndex(from);
  int t = StateIndex(to);
  if (f < 0 || t < 0) {
    Log::Error(Log::Cat("Animator transition \"", from, "\" -> \"", to, "\": state not found"));
    // The caller still gets an object to chain conditions on, but no state lists its index.
    // Unknown ends become -2 because StateIndex's -1 equals kAnyState and would read as a
    // transition from any state. With "Show" at index 0 and an unknown target, this stores from 0
    // and to -2.
    return transitions_.emplace_back(*this, f < 0 ? -2 : f, -2);
  }
  transitions_.emplace_back(*this, f, t);
  // The new element is the last one, so the third transition added gets index 2.
  states_[static_cast<std::size_t>(f)].transitions_.push_back(
      static_cast<int>(transitions_.size()) - 1);
  return transitions_.back();
}

// Like AddTransition, but the index goes into anyState_ instead of one state's list. With an
// unknown target it is not listed at all.
AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
  int t = StateIndex(to);
  if (t < 0) {
    Log::Error(Log::Cat("Animator transition to \"", to, "\": state not found"));
    return transitions_.emplace_back(*this, AnimatorTransition::kAnyState, -2);
  }
  transitions_.emplace_back(*this, AnimatorTransition::kAnyState, t);
  anyState_.push_back(static_cast<int>(transitions_.size()) - 1);
  return transitions_.back();
}

}  // namespace engine

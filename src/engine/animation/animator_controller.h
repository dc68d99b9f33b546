#pragma once
// An animation state machine asset: named parameters, states with a length, a loop flag, cues and
// keyed tracks, and transitions between states. One controller is shared by every Animator that
// runs it; build it completely before handing it to animators and do not change it afterwards.
//
//   auto controller = std::make_shared<engine::AnimatorController>();
//   controller->AddTrigger("Hide");
//   controller->AddState("Show", 0.5f).AddCue(0.5f, "Shown", handler);
//   controller->AddState("Hidden", 0.0f);
//   controller->AddTransition("Show", "Hidden").IfTrigger("Hide");

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_track.h"

namespace engine {

class GameObject;
class AnimatorController;

enum class AnimatorParameterType { Bool, Float, Trigger };
// "bool", "float" or "trigger", for messages.
const char* ParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers hold 0 or 1
};

// A call at a set time of a state, made once each time the play head passes that time.
struct AnimationCue {
  using Handler = std::function<void(GameObject& animated, const AnimationCue& cue)>;

  float time = 0;  // seconds from the start of the state
  std::string name;
  float floatArgument = 0;
  std::string stringArgument;
  // Receives the animated object rather than capturing one, so that a copied object's animator
  // calls into the copy's own components.
  Handler handler;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters; -1 never holds
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// A way out of a state (or out of any state). All its conditions must hold; with an exit time it
// is not taken before the state's normalised time reaches it. A transition without conditions
// and with an exit time of 1 leaves a state at its end. Transitions are instant.
class AnimatorTransition {
 public:
  static constexpr int kAnyState = -1;

  AnimatorTransition(AnimatorController& owner, int from, int to);

  AnimatorTransition& IfTrue(std::string_view boolParameter);
  AnimatorTransition& IfFalse(std::string_view boolParameter);
  // Taking the transition consumes the trigger.
  AnimatorTransition& IfTrigger(std::string_view triggerParameter);
  AnimatorTransition& IfGreater(std::string_view floatParameter, float threshold);
  AnimatorTransition& IfLess(std::string_view floatParameter, float threshold);
  // Normalised time of the source state (1 = end of its first pass).
  AnimatorTransition& AtExitTime(float normalizedTime = 1.0f);
  // Normalised time at which the destination starts.
  AnimatorTransition& StartAt(float normalizedOffset);
  // Only for transitions from any state: whether it may restart the state it leads to.
  AnimatorTransition& CanTransitionToSelf(bool allowed);

  int From() const { return from_; }
  int To() const { return to_; }
  const std::vector<AnimatorCondition>& Conditions() const { return conditions_; }
  bool HasExitTime() const { return hasExitTime_; }
  float ExitTime() const { return exitTime_; }
  float Offset() const { return offset_; }
  bool AllowsSelf() const { return toSelf_; }

 private:
  AnimatorTransition& Add(std::string_view parameter, AnimatorParameterType type,
                          AnimatorConditionMode mode, float threshold);

  AnimatorController* owner_;
  int from_;
  int to_;
  std::vector<AnimatorCondition> conditions_;
  bool hasExitTime_ = false;
  float exitTime_ = 1.0f;
  float offset_ = 0.0f;
  bool toSelf_ = false;
};

class AnimatorState {
 public:
  AnimatorState(std::string name, float length, bool loop);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  // The state's own speed factor, multiplied with the animator's speed.
  float Speed() const { return speed_; }
  AnimatorState& SetSpeed(float speed);
  // A float parameter that also multiplies the playback speed while this state plays.
  AnimatorState& SetSpeedParameter(int parameterIndex);
  int SpeedParameter() const { return speedParameter_; }

  AnimatorState& AddCue(AnimationCue cue);
  AnimatorState& AddCue(float time, std::string name, AnimationCue::Handler handler = {});
  const std::vector<AnimationCue>& Cues() const { return cues_; }  // ordered by time

  AnimatorState& AddTrack(AnimationTrack track);
  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }

  const std::vector<int>& Transitions() const { return transitions_; }

 private:
  friend class AnimatorController;
  std::string name_;
  float length_;
  bool loop_;
  float speed_ = 1.0f;
  int speedParameter_ = -1;
  std::vector<AnimationCue> cues_;
  std::vector<AnimationTrack> tracks_;
  std::vector<int> transitions_;  // indices into the controller's transitions, in order
};

class AnimatorController {
 public:
  AnimatorController() = default;
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  // ---- parameters ----
  int AddBool(std::string name, bool defaultValue = false);
  int AddFloat(std::string name, float defaultValue = 0.0f);
  int AddTrigger(std::string name);
  // The parameter's index, or -1.
  int FindParameter(std::string_view name) const;
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }

  // ---- states ----
  // The first state added is the default state until SetDefaultState says otherwise. A state of
  // length 0 is complete as soon as it is entered. References stay valid as states are added.
  AnimatorState& AddState(std::string name, float length, bool loop = false);
  AnimatorState* FindState(std::string_view name);
  const AnimatorState* FindState(std::string_view name) const;
  int StateIndex(std::string_view name) const;  // -1 when there is no such state
  const AnimatorState& State(int index) const { return states_[static_cast<std::size_t>(index)]; }
  int StateCount() const { return static_cast<int>(states_.size()); }
  void SetDefaultState(std::string_view name);
  int DefaultState() const { return defaultState_; }
  // Uses a float parameter as a speed factor of the named state.
  void SetSpeedParameter(std::string_view state, std::string_view floatParameter);

  // ---- transitions ----
  // Unknown state names are logged; the returned transition then belongs to no state and is
  // never taken. References stay valid as transitions are added.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  // Checked before the current state's own transitions, in the order added.
  AnimatorTransition& AddAnyStateTransition(std::string_view to);
  const AnimatorTransition& Transition(int index) const {
    return transitions_[static_cast<std::size_t>(index)];
  }
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }

 private:
  int AddParameter(std::string name, AnimatorParameterType type, float value);

  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = -1;
};

}  // namespace engine

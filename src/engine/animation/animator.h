#pragma once
// Runs an AnimatorController on its object: holds the parameter values, the current state and its
// play head, fires the state's cues once per pass, takes transitions and drives the state's
// tracks. The world's AnimationSystem advances every enabled Animator once a frame, after Update
// and the routines.
//
// Enabling an Animator starts its machine afresh (default state, default parameter values) unless
// KeepStateOnDisable is set; a disabled Animator does not advance.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/slot_list.h"

namespace engine {

class AnimationSystem;

class Animator : public Component {
 public:
  // Setters receive the object the track drives, so a copied object's animator writes to the
  // copy: bind with lambdas that look up what they need on that object instead of capturing it.
  using FloatSetter = std::function<void(GameObject& target, float value)>;
  using ColorSetter = std::function<void(GameObject& target, const Color& value)>;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator& other);
  ~Animator() override;

  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  // Replaces the controller and starts it from its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // ---- parameters (an unknown name or a wrong type is logged once per animator and name) ----
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // ---- playback ----
  // Jumps to the state at a normalised time (0 = start, 1 = end of its first pass). The state's
  // pose is applied at once; its cues at that exact time fire at the next advance.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  bool HasState(std::string_view state) const;
  // Back to the default state at its start, with every parameter at its default.
  void Rebind();

  // Playback speed of the whole machine; negative speeds play nothing.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool UseUnscaledTime() const { return unscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  bool KeepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // Name of the current state; empty without a controller or states.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const;
  // Passes completed plus the fraction of the current pass; a non-looping state goes beyond 1
  // while it holds its last pose.
  float NormalizedTime() const;
  // Seconds since the current state was entered (at its entry offset).
  float StateTime() const { return static_cast<float>(time_); }

  // Moves the machine on by deltaSeconds of frame time (before the animator's own speed). The
  // AnimationSystem calls this once a frame; tests and tools may call it directly.
  void Advance(float deltaSeconds);

  // ---- bindings of Float and Color tracks ----
  void BindFloat(std::string binding, FloatSetter setter);
  void BindColor(std::string binding, ColorSetter setter);

  // Raised for every cue, after the cue's own handler.
  Event<const AnimationCue&> OnCue;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;

  struct ResolvedTrack {
    int track = 0;
    Handle<GameObject> target;
    int binding = -1;  // index into floatBindings_ or colorBindings_
    bool ready = false;
  };
  struct FloatBinding {
    std::string name;
    FloatSetter setter;
  };
  struct ColorBinding {
    std::string name;
    ColorSetter setter;
  };

  int Parameter(std::string_view name, AnimatorParameterType type) const;
  void ReportOnce(std::string message) const;
  void ResetValues();
  void Enter(int state, float normalizedTime);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool CanTake(const AnimatorTransition& t, bool ignoreExitTime) const;
  int FindImmediateTransition() const;
  void Take(const AnimatorTransition& t);
  // Fires the cues between two play-head times; false when a cue changed or stopped the machine.
  bool FireCues(double from, double to, bool includeFrom);
  bool Fire(const AnimationCue& cue, std::uint64_t serial);
  double Rate() const;
  void ResolveTracks();
  bool Resolve(ResolvedTrack& track);
  void ReportUnresolved(const ResolvedTrack& track) const;
  // Unresolved tracks are retried (and reported) only while advancing.
  void ApplyTracks(bool advancing);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per controller parameter
  int state_ = -1;
  double time_ = 0;            // seconds into the current state
  bool entryPending_ = false;  // cues at the entry time have not fired yet
  std::uint64_t serial_ = 0;   // changes whenever the state is replaced from outside or inside
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
  bool keepStateOnDisable_ = false;

  std::vector<FloatBinding> floatBindings_;
  std::vector<ColorBinding> colorBindings_;
  std::vector<ResolvedTrack> resolved_;
  bool tracksResolved_ = false;
  mutable std::vector<std::string> reported_;
  // Registration with the animation system; a copy starts unregistered.
  AnimationSystem* system_ = nullptr;
  std::size_t slot_ = kNoSlot;
};

}  // namespace engine

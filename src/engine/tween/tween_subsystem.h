#pragma once
// The world's tween runner: advances every tween, sequence and delayed call once per frame, in the
// frame's tween phase (after the routines and the simulation, before LateUpdate).
//
// A world runs tweens only once this subsystem is installed (the app installs it in every world;
// a test world adds it with Install). Creating a tween in a world without it logs an error and
// gives an inactive handle.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenSubsystem final : public Subsystem {
 public:
  TweenSubsystem() = default;
  ~TweenSubsystem() override;
  TweenSubsystem(const TweenSubsystem&) = delete;
  TweenSubsystem& operator=(const TweenSubsystem&) = delete;

  // The world's tween subsystem, added first if the world has none. Not during a frame.
  static TweenSubsystem& Install(World& world);

  void OnTweens(World& world) override;

  void Add(std::shared_ptr<detail::TweenCore> tween, const Time& time);
  // Kills (or completes) every tween, sequence and delayed call bound to the target; returns how
  // many. For a game object that includes the tweens bound to its components. Tweens inside
  // sequences belong to their sequence and are left alone.
  int KillTweensOf(const Object& target, bool complete);
  bool IsTweening(const Object& target) const;
  // The same for tweens of something outside the object model (a material), by its address.
  int KillTweensOf(const void* resource, bool complete);
  bool IsTweening(const void* resource) const;
  // Kills everything; with complete, every tween first jumps to its end.
  void KillAll(bool complete = false);
  // Top-level tweens, sequences and delayed calls that are still active.
  std::size_t ActiveCount() const;

 private:
  template <class Fn>
  void ForEachTopLevel(Fn&& fn) const;
  template <class Match>
  int KillWhere(Match&& match, bool complete);
  template <class Match>
  bool AnyWhere(Match&& match) const;
  void Sweep();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;  // made while the tweens update
  bool updating_ = false;
};

}  // namespace engine

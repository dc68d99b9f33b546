#pragma once
// The pending steps of one attack: a few named steps, each due a number of seconds from when it
// was scheduled, on real or on scaled time, counted down by the attack's own Update. A step can
// be tracked, so that CancelTracked() drops it while untracked ones still run. The steps sit in
// a fixed array: a swing or a burst scheduled every second allocates nothing, and an attack that
// is disabled or destroyed simply stops counting.

#include <array>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Game::Player::MonsterAttacks {

enum class AttackClock { Real, Scaled };

template <class Step>
class AttackSteps {
 public:
  // More than any attack keeps pending at once (a swing has four).
  static constexpr std::size_t CAPACITY = 8;

  explicit AttackSteps(AttackClock clock) : clock_(clock) {}

  void After(const engine::Time& time, float seconds, Step step, bool tracked = true) {
    if (count_ == CAPACITY) {
      engine::Log::Error("An attack has too many pending steps; one is dropped");
      return;
    }
    pending_[count_++] = {Now(time) + seconds, step, tracked};
  }
  void CancelTracked() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i)
      if (!pending_[i].tracked) pending_[kept++] = pending_[i];
    count_ = kept;
  }
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  bool Has(Step step) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (pending_[i].step == step) return true;
    return false;
  }

  // Runs every step that has come due, earliest first; a step may schedule or cancel others, and
  // one it schedules at once runs in the same call.
  template <class Run>
  void Advance(const engine::Time& time, Run&& run) {
    const double now = Now(time);
    for (;;) {
      std::size_t next = count_;
      for (std::size_t i = 0; i < count_; ++i)
        if (pending_[i].due <= now && (next == count_ || pending_[i].due < pending_[next].due))
          next = i;
      if (next == count_) return;
      const Step step = pending_[next].step;
      for (std::size_t i = next + 1; i < count_; ++i) pending_[i - 1] = pending_[i];
      --count_;
      run(step);
    }
  }

 private:
  struct Pending {
    double due = 0;
    Step step{};
    bool tracked = true;
  };

  double Now(const engine::Time& time) const {
    return clock_ == AttackClock::Real ? time.UnscaledTime() : time.ScaledTime();
  }

  AttackClock clock_;
  std::array<Pending, CAPACITY> pending_{};
  std::size_t count_ = 0;
};

}  // namespace Game::Player::MonsterAttacks

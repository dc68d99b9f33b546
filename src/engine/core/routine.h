#pragma once
// Routines: C++20 coroutines that wait between frames.
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};        // scaled time
//     co_await WaitForSecondsRealtime{1};   // real time, ignores the time scale
//     co_await NextFrame{};
//     co_await WaitForFixedUpdate{};
//     co_await WaitUntil{[&] { return ready; }};
//     co_await Fade();                      // runs a nested routine to its end
//   }
//
// A routine runs at once up to its first wait when started. Routines started on a component stop
// when the component is disabled or destroyed; a stopped routine is never resumed again.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Time;
class RoutineScheduler;

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

namespace detail {

enum class WaitKind { None, Scaled, Real, Frame, Fixed, Until, While, Other };

struct RoutineState;

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::int64_t mark = 0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> other;
};

}  // namespace detail

class RoutineHandle;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::Wait wait;
    Handle child;   // nested routine this one is awaiting
    Handle parent;  // routine awaiting this one
    bool finished = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          h.promise().finished = true;
          if (h.promise().parent) return h.promise().parent;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      promise_type* promise;
      detail::Wait wait;
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(Handle) { promise->wait = std::move(wait); }
      void await_resume() noexcept {}
    };
    // Owns the nested routine's frame for as long as the parent waits on it.
    struct ChildAwaiter {
      Handle child;
      explicit ChildAwaiter(Handle h) : child(h) {}
      ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, nullptr)) {}
      ChildAwaiter(const ChildAwaiter&) = delete;
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() const noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        h.promise().child = child;
        child.promise().parent = h;
        return child;  // the nested routine starts at once
      }
      void await_resume() noexcept {
        if (child && child.promise().parent) child.promise().parent.promise().child = nullptr;
      }
    };

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(const RoutineHandle& other);
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, nullptr); }
  Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter(child.Release());
}

namespace detail {
struct RoutineState {
  Routine::Handle top;
  ObjectId owner;
  bool running = false;
  bool stopped = false;
  bool done = false;
};
}  // namespace detail

// Refers to a started routine. Empty when the routine could not start.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const { return state_ && !state_->done && !state_->stopped; }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  friend class RoutineScheduler;
  friend struct Routine::promise_type;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::RoutineState> state_;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. owner: the component it belongs to (may be empty).
  RoutineHandle Start(Routine routine, ObjectId owner = {});
  void Stop(RoutineHandle& handle);
  void StopAll(ObjectId owner);
  void StopEverything();

  // Resumes routines whose frame-phase waits are over.
  void Tick();
  // Resumes routines waiting for the physics step that just ran.
  void TickFixed();

  std::size_t RunningCount() const;
  const Time& GetTime() const { return time_; }
  static RoutineScheduler* Current();

 private:
  void Advance(detail::RoutineState& state, bool fixedPhase);
  void Resume(detail::RoutineState& state, Routine::Handle innermost);
  // Drops the routines that finished or were stopped, when some did: a component that stops its
  // routine every frame (most often none is running) must not cost a pass over every routine.
  void Sweep();

  const Time& time_;
  std::int64_t fixedSteps_ = 0;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  int ticking_ = 0;
  bool sweepDue_ = false;  // a routine finished or was stopped since the last sweep
};

}  // namespace engine

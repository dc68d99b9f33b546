/*
 * Runs coroutines in slices between frame and physics ticks. Awaiting a wait value stores a Wait
 * in the promise; Start runs a routine to its first suspension, and later Tick or TickFixed calls
 * Advance, which finds the deepest nested routine, tests its wait with IsReady and hands it to
 * Resume. Resume publishes the scheduler in a thread-local, from which the await_transform
 * overloads read the clock. Stopping only sets flags: Sweep destroys the frames, and only while no
 * tick is walking the list.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
thread_local RoutineScheduler* currentScheduler = nullptr;

// Restoring the previous scheduler, rather than clearing it, keeps the outer routine's clock
// available after it starts another routine.
struct SchedulerScope {
  RoutineScheduler* previous;
  explicit SchedulerScope(RoutineScheduler* s) : previous(currentScheduler) { currentScheduler = s; }
  ~SchedulerScope() { currentScheduler = previous; }
};

const Time* CurrentTime() { return currentScheduler ? &currentScheduler->GetTime() : nullptr; }
}  // namespace

// Rethrows to learn the exception's type, then swallows it. The coroutine goes on to its final
// suspend, so it counts as finished and an awaiting parent continues.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Log::Cat("Routine stopped by an exception: ", e.what()));
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

using Awaiter = Routine::promise_type::WaitAwaiter;

// The deadline is fixed when the wait begins: at scaled time 10, waiting 0.5 seconds stores 10.5.
// The frame number is kept so that the wait cannot end within the same frame.
Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  const Time* t = CurrentTime();
  detail::Wait wait{detail::WaitKind::Scaled, (t ? t->ScaledTime() : 0.0) + w.seconds, t ? t->FrameCount() : 0, {}, {}};
  return {this, std::move(wait), false};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  const Time* t = CurrentTime();
  detail::Wait wait{detail::WaitKind::Real, (t ? t->UnscaledTime() : 0.0) + w.seconds, t ? t->FrameCount() : 0, {}, {}};
  return {this, std::move(wait), false};
}

Awaiter Routine::promise_type::await_transform(NextFrame) {
  const Time* t = CurrentTime();
  return {this, detail::Wait{detail::WaitKind::Frame, 0, t ? t->FrameCount() : 0, {}, {}}, false};
}

Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
  return {this, detail::Wait{detail::WaitKind::Fixed, 0, 0, {}, {}}, false};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  // The predicate is tested at once; if it already holds, the routine carries on without
  // suspending.
  bool ready = w.predicate();
  return {this, detail::Wait{detail::WaitKind::Until, 0, 0, std::move(w.predicate), {}}, ready};
}

Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  bool ready = !w.predicate();
  return {this, detail::Wait{detail::WaitKind::While, 0, 0, std::move(w.predicate), {}}, ready};
}

Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  // An empty handle counts as not running, so awaiting one doesn't suspend.
  bool ready = !other.IsRunning();
  return {this, detail::Wait{detail::WaitKind::Other, 0, 0, {}, other.state_}, ready};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
  if (!routine.Valid()) return {};
  auto state = std::make_shared<detail::RoutineState>();
  state->top = routine.Release();
  state->owner = owner;
  // Listed before it first runs, so a StopAll made from inside the routine already finds it.
  routines_.push_back(state);
  Resume(*state, state->top);
  if (ticking_ == 0) Sweep();
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(detail::RoutineState& state, Routine::Handle innermost) {
  SchedulerScope scope(this);
  // Clears the finished wait first, which also lets go of its predicate or the routine it referred
  // to.
  innermost.promise().wait = {};
  state.running = true;
  innermost.resume();
  state.running = false;
  // A nested routine that ends passes control straight to its parent within the same resume, and
  // its frame may be gone by now. Only top is certain to exist, and only its end completes the
  // whole routine.
  if (state.top.promise().finished) {
    state.done = true;
    sweepDue_ = true;
  }
}

// Fixed waits end only in the physics phase, the other kinds only in the frame phase.
static bool IsReady(const detail::Wait& wait, const Time& time, bool fixedPhase) {
  using detail::WaitKind;
  switch (wait.kind) {
    case WaitKind::None: return !fixedPhase;
    // The small tolerance absorbs rounding in the summed time. The frame test makes even a
    // zero-second wait last until a later frame.
    case WaitKind::Scaled: return !fixedPhase && time.ScaledTime() + 1e-9 >= wait.until && time.FrameCount() > wait.mark;
    case WaitKind::Real: return !fixedPhase && time.UnscaledTime() + 1e-9 >= wait.until && time.FrameCount() > wait.mark;
    case WaitKind::Frame: return !fixedPhase && time.FrameCount() > wait.mark;
    case WaitKind::Fixed: return fixedPhase;
    case WaitKind::Until: return !fixedPhase && wait.predicate();
    case WaitKind::While: return !fixedPhase && !wait.predicate();
    case WaitKind::Other: return !fixedPhase && (!wait.other || wait.other->done || wait.other->stopped);
  }
  return false;
}

void RoutineScheduler::Advance(detail::RoutineState& state, bool fixedPhase) {
  if (state.done || state.stopped) return;
  // Only the deepest nested routine holds the current wait; its parents are suspended on their
  // children.
  Routine::Handle innermost = state.top;
  while (innermost.promise().child) innermost = innermost.promise().child;
  if (!IsReady(innermost.promise().wait, time_, fixedPhase)) return;
  Resume(state, innermost);
}

void RoutineScheduler::Tick() {
  // A raised ticking_ holds back Sweep in Start and the Stop methods, so entries are not erased
  // and the indices stay valid during the loop.
  ++ticking_;
  // Routines started during this tick lie beyond count; they have already run to their first wait
  // and are first checked on a later tick.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The states live on the heap; a Start during the tick may move the vector, not them.
    Advance(*routines_[i], false);
  }
  --ticking_;
  Sweep();
}

void RoutineScheduler::TickFixed() {
  ++fixedSteps_;
  ++ticking_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Advance(*routines_[i], true);
  }
  --ticking_;
  Sweep();
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
  detail::RoutineState* state = handle.state_.get();
  if (!state || state->stopped || state->done) return;
  state->stopped = true;
  sweepDue_ = true;
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::StopAll(ObjectId owner) {
  // An empty owner would match the routines that were started without one.
  if (!owner) return;
  for (auto& state : routines_)
    if (state->owner == owner && !state->stopped) {
      state->stopped = true;
      sweepDue_ = true;
    }
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::StopEverything() {
  for (auto& state : routines_) state->stopped = true;
  sweepDue_ = true;
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  if (!sweepDue_) return;
  // Cleared before the pass so that the lambda can raise it again for a routine that is still
  // running.
  sweepDue_ = false;
  std::erase_if(routines_, [this](const std::shared_ptr<detail::RoutineState>& state) {
    if (!state->done && !state->stopped) return false;
    if (state->running) {  // a routine that stops itself is swept after it yields
      sweepDue_ = true;
      return false;
    }
    if (state->top) {
      // Destroying the top frame also destroys the child awaiter inside it, and with it the nested
      // frames. Handles keep the shared state alive, so IsRunning still answers false afterwards.
      state->top.destroy();
      state->top = nullptr;
    }
    return true;
  });
}

std::size_t RoutineScheduler::RunningCount() const {
  std::size_t n = 0;
  // Counts by flags, since stopped entries can remain in the list until the next sweep.
  for (auto& s : routines_) n += (!s->done && !s->stopped) ? 1 : 0;
  return n;
}

}  // namespace engine

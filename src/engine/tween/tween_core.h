#pragma once
// Internal to the tween module and its shortcut files: the state behind tween handles and the
// time rules every tween shares. Game code uses the handles (tween.h) and tween::* functions.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class World;
class TweenSubsystem;
}  // namespace engine

namespace engine::detail {

// Times this close to a boundary count as on it, so that float frame times that add up to a
// duration reach it.
inline constexpr double kTimeTolerance = 1e-6;

class SequenceCore;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Fields read every frame come first, so that a tween's update touches few cache lines.

  // ---- state ----
  double elapsed = 0;  // on the tween's own clock (top-level tweens only)
  std::int64_t createdFrame = 0;
  SequenceCore* parent = nullptr;
  bool started = false;
  bool completed = false;  // reached its end (sequences rewind this on a restart)
  bool dead = false;       // finished, killed, or its subsystem went away

 private:
  friend class SequenceCore;
  bool busy_ = false;  // inside GoTo: a Complete asked for by a callback waits until it returns
  bool completeRequested_ = false;
  bool completing_ = false;

 public:
  // ---- options ----
  bool paused = false;
  bool unscaled = false;
  bool speedBased = false;
  bool relative = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  float delay = 0;
  float duration = 0;  // one pass; for a speed-based tween the speed until it starts
  int loops = 1;       // kInfiniteLoops: forever
  ObjectId target{};
  // Something outside the object model the tween writes to (a material); the tween ends with it.
  const void* resourceKey = nullptr;
  std::weak_ptr<const void> resource;
  std::unique_ptr<AnimationCurve> curve;
  std::function<void()> onStart, onUpdate, onComplete;

  bool TargetAlive() const {
    return (!target || ObjectTable::Resolve(target) != nullptr) &&
           (!resourceKey || !resource.expired());
  }
  bool Active() const;
  int PassCount() const { return loops == 0 ? 1 : loops; }
  // Delay plus every pass; infinity for endless loops.
  double Span() const;

  // Moves the tween to p seconds after it was scheduled (delay included; p below the delay puts a
  // started tween back at its start), writing its value and running its callbacks.
  void GoTo(double p);
  // See TweenHandle::Complete.
  void Complete();
  // Starts the tween if it has not started: reads its start values and runs OnStart.
  void EnsureStarted();
  // Drops the callbacks, getters and setters of a dead tween, and with them whatever they hold
  // (handles to the tween itself among them). Only between updates, never inside a callback.
  virtual void Release();

 protected:
  // Reads the start (and end) values; may set the duration of a speed-based tween.
  virtual void Begin() {}
  // Places the tween at t seconds after its start (t >= 0).
  virtual void Seek(double t) = 0;
  // Puts a started tween back to how it looked at its start, without callbacks.
  virtual void Rewind() = 0;

  struct Where {
    std::int64_t pass;
    double fraction;  // of the pass, in time order (before the yoyo mirror)
    bool finished;
  };
  Where Locate(double t) const;
  bool Backward(std::int64_t pass) const { return loopType == LoopType::Yoyo && (pass % 2) != 0; }
  // Eased share of the way for a fraction of a pass, read from the curve when there is one.
  float Eased(double fraction) const;
  // After a seek has placed the tween: the update callback, then the completion callback once per
  // arrival at the end. Either callback may kill the tween.
  void ReportSeek(bool finished);
};

// A tween that writes something for each point of its way (a value, a text) or nothing at all
// (an interval or a delayed call).
class LeafCore : public TweenCore {
 protected:
  // share: the eased share of the way, 0 at the start value and 1 at the end value.
  virtual void Apply(float /*share*/) {}

 private:
  void Seek(double t) final;
  void Rewind() final;
};

template <TweenValue T>
class ValueCore final : public LeafCore {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  std::function<T()> endAtStart;  // works the end out when the tween starts (look-at turns)
  T to{};
  T from{};
  bool hasFrom = false;

  void SetFrom(const T& value);
  void Release() override;

 private:
  void Begin() override;
  void Apply(float share) override;
  T start_{};
  T end_{};
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }
  ~SequenceCore() override;

  // at < 0: after everything so far; join: at the start of the item added last.
  bool Add(std::shared_ptr<TweenCore> tween, double at, bool join);
  bool AddCallback(std::function<void()> callback, double at, bool join);
  bool AddInterval(double seconds);
  void Release() override;

 private:
  struct Item {
    double start;
    double span;
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    std::function<void()> callback;
    bool reached = false;  // the head has passed the item's start in the current pass
    double at = 0;         // the item's time the head last gave it
  };

  bool Refuse(const char* what) const;
  double StartFor(double at, bool join) const;
  void Seek(double t) override;
  void Rewind() override;
  void RewindItems();
  void Begin() override;
  // Moves the head to a time of the current pass; callbacks run when it moves forward over them.
  void MoveHead(double to, bool runCallbacks);
  double HeadFor(double fraction, bool backward) const;

  std::vector<Item> items_;
  double lastStart_ = 0;
  std::int64_t pass_ = 0;
  double head_ = -1;  // before the start
};

// Builds handles around cores.
struct HandleAccess {
  template <class H>
  static H Wrap(std::shared_ptr<TweenCore> core) {
    H handle;
    static_cast<TweenHandle&>(handle).core_ = std::move(core);
    return handle;
  }
  static const std::shared_ptr<TweenCore>& Core(const TweenHandle& handle) { return handle.core_; }
};

// The tween subsystem of the world (the target's world when there is a target, else
// World::Current()); logs an error when there is none.
TweenSubsystem* SubsystemFor(World* world);
World* WorldOf(const Object& target);

// Schedules a tween in the given world (a dead one when there is no tween subsystem).
void Schedule(const std::shared_ptr<TweenCore>& core, World* world);

// A value tween of T through a getter and a setter, bound to target when it is given.
template <TweenValue T>
ValueTween<T> MakeValue(std::function<T()> get, std::function<void(T)> set, const T& to,
                        float duration, const Object* target, World* world) {
  auto core = std::make_shared<ValueCore<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = to;
  core->duration = duration;
  if (target) core->target = target->Id();
  Schedule(core, world);
  return HandleAccess::Wrap<ValueTween<T>>(core);
}

extern template class ValueCore<float>;
extern template class ValueCore<Vector2>;
extern template class ValueCore<Vector3>;
extern template class ValueCore<Vector4>;
extern template class ValueCore<Color>;
extern template class ValueCore<Quaternion>;

}  // namespace engine::detail

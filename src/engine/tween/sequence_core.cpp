/*
 * Plays tweens and callbacks laid out on one timeline. The Add methods place items and grow the
 * duration until the sequence starts; Begin sorts them, and Seek then turns a time into a pass and
 * a head position, which MoveHead applies to the items. The sorted order, the head and each item's
 * reached mark together decide what still has to run. A callback may end the sequence midway, so
 * dead is checked after moves that can run one.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace engine::detail {

bool SequenceCore::Refuse(const char* what) const {
  if (!started && !dead) return false;
  Log::Error(Log::Cat("Sequence: cannot ", what, " once the sequence has started or ended"));
  return true;
}

// A negative time means the current end, and join reuses the start of the item added last. After a
// 2 second tween on an empty sequence, a joined item starts at 0 and an appended one at 2.
double SequenceCore::StartFor(double at, bool join) const {
  if (join) return lastStart_;
  return at < 0 ? static_cast<double>(duration) : at;
}

bool SequenceCore::Add(std::shared_ptr<TweenCore> tween, double at, bool join) {
  if (!tween || Refuse("add a tween")) return false;
  if (tween->parent || tween->started || tween->dead) {
    Log::Error("Sequence: a tween that is running, ended or in a sequence cannot be added");
    return false;
  }
  // Walks outwards through the parents, so adding an outermost sequence to one nested inside it is
  // refused as well.
  for (const TweenCore* outer = this; outer; outer = outer->parent) {
    if (outer == tween.get()) {
      Log::Error("Sequence: a sequence cannot be added to itself");
      return false;
    }
  }
  if (tween->loops < 0) {
    Log::Error("Sequence: endless loops inside a sequence run once");
    // Has to precede the Span() call below, so that the span is taken with a finite loop count.
    tween->loops = 1;
  }
  if (tween->speedBased)
    Log::Error("Sequence: a speed-based tween inside a sequence uses its speed as duration");
  const double start = StartFor(at, join);
  const double span = tween->Span();
  tween->parent = this;
  items_.push_back({start, span, std::move(tween), {}});
  lastStart_ = start;
  // An item extends the sequence only past its current end: with duration 2, a span of 3 at 1
  // gives 4, while a span of 1 at 0 leaves 2.
  duration = static_cast<float>(std::max(static_cast<double>(duration), start + span));
  return true;
}

bool SequenceCore::AddCallback(std::function<void()> callback, double at, bool join) {
  if (Refuse("add a callback")) return false;
  const double start = StartFor(at, join);
  items_.push_back({start, 0.0, nullptr, std::move(callback)});
  lastStart_ = start;
  duration = static_cast<float>(std::max(static_cast<double>(duration), start));
  return true;
}

bool SequenceCore::AddInterval(double seconds) {
  if (Refuse("add an interval")) return false;
  // Adds no item and leaves lastStart_ alone, so a later join still lines up with the previous
  // item. Negative intervals count as 0.
  duration += static_cast<float>(std::max(0.0, seconds));
  return true;
}

SequenceCore::~SequenceCore() {
  // Handles to the tweens inside may outlive the sequence; they read as inactive.
  for (Item& item : items_) {
    if (!item.tween) continue;
    item.tween->dead = true;
    // The parent link is a plain pointer, which would dangle in a tween that outlives this object.
    item.tween->parent = nullptr;
  }
}

void SequenceCore::Release() {
  TweenCore::Release();
  for (Item& item : items_) {
    if (!item.tween) continue;
    item.tween->dead = true;
    item.tween->Release();
  }
}

void SequenceCore::Begin() {
  // MoveHead stops at the first item beyond the head, which needs this order. The stable sort
  // keeps items with equal starts in the order they were added.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
}

double SequenceCore::HeadFor(double fraction, bool backward) const {
  const double f = backward ? 1.0 - fraction : fraction;
  const double share = (ease == Ease::Linear && !curve) ? f : static_cast<double>(Eased(f));
  // The clamp pins easings that overshoot to the ends of the timeline. With linear easing and
  // duration 4, fraction 0.25 of a backward pass gives 3.
  return std::clamp(share * duration, 0.0, static_cast<double>(duration));
}

void SequenceCore::Seek(double t) {
  const Where where = Locate(t);
  const double end = duration;
  while (pass_ < where.pass) {
    // Finishes each pass that a large step jumped over, so its remaining callbacks still run.
    MoveHead(Backward(pass_) ? 0.0 : end, true);
    if (dead) return;
    ++pass_;
    if (loopType == LoopType::Restart) RewindItems();
  }
  while (pass_ > where.pass) {  // only while an outer sequence runs backwards
    MoveHead(Backward(pass_) ? end : 0.0, false);
    --pass_;
    // Puts the head silently at the end of the previous pass, from where it can move back.
    if (loopType == LoopType::Restart) MoveHead(end, false);
  }
  MoveHead(HeadFor(where.fraction, Backward(where.pass)), true);
  if (dead) return;
  ReportSeek(where.finished);
}

void SequenceCore::Rewind() {
  RewindItems();
  pass_ = 0;
}

void SequenceCore::RewindItems() {
  // Latest first, so that where two tweens write the same value, the earlier one has the last
  // word.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween && it->tween->started) it->tween->Rewind();
    it->reached = false;
    it->at = 0;
  }
  // Lies before any start, so the next MoveHead goes forward, even to 0.
  head_ = -1;
  completed = false;
}

void SequenceCore::MoveHead(double to, bool runCallbacks) {
  if (to >= head_) {
    for (Item& item : items_) {
      if (item.start > to + kTimeTolerance) break;
      if (!item.tween) {
        if (!item.reached) {
          item.reached = true;
          if (runCallbacks && item.callback) item.callback();
        }
      } else {
        const double local = std::clamp(to - item.start, 0.0, item.span);
        // Skips tweens whose local time did not change, such as ones already at their end. For
        // start 1 and span 2, a head at 5 clamps to 2 once and is then left alone.
        if (!item.reached || local != item.at) {
          item.reached = true;
          item.at = local;
          item.tween->GoTo(local);
        }
      }
      if (dead) return;
    }
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      Item& item = *it;
      if (!item.reached) continue;
      if (!item.tween) {
        // Going back does not run the callback but re-arms it for the next forward move.
        if (to < item.start - kTimeTolerance) item.reached = false;
        continue;
      }
      const double local = to - item.start;
      if (local < item.at) {
        // The local time goes in unclamped, so a negative value tells the tween that the head is
        // before its start. For start 2 and head 1.5 it gets -0.5, while at is stored as 0 and
        // reached is cleared.
        item.tween->GoTo(local);
        item.at = std::max(local, 0.0);
        if (local < 0) item.reached = false;
      }
      if (dead) return;
    }
  }
  head_ = to;
}

}  // namespace engine::detail

#pragma once
// What the free bonus chest and the timed bonus share: a ready moment kept in the save document,
// read against the world's clock, and the wait for the upgrade tutorial. While that tutorial is
// pending the offer's object stays hidden; when it completes, the object shows and the first wait
// starts. Otherwise the first wait starts on the first visit that finds no moment stored.

#include <chrono>
#include <functional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/device/clock.h"
#include "game/laboratory/shop/unlock_moment.h"

namespace engine {
class Component;
}

namespace Labaratory::Shop {

class TimedOffer {
 public:
  TimedOffer(std::string_view key, std::chrono::seconds firstWait, std::chrono::seconds longestWait)
      : _moment(key, longestWait), _firstWait(firstWait) {}
  TimedOffer(const TimedOffer&) = delete;

  // Called by the offer when it comes alive; `shown` runs whenever the offer is on show with a
  // moment set (now, or when the tutorial completes).
  void ComeAlive(engine::Component& offer, std::function<void()> shown);
  // Called by the offer when it is destroyed.
  void Stop();

  engine::Clock::TimePoint Now() const;
  std::chrono::nanoseconds Remaining() { return _moment.Remaining(Now()); }
  bool IsReady() { return Remaining().count() < 0; }
  // The next wait, stored and saved at once.
  void Wait(std::chrono::seconds wait) { _moment.Set(engine::ClampedAdd(Now(), wait)); }
  UnlockMoment& Moment() { return _moment; }

 private:
  UnlockMoment _moment;
  std::chrono::seconds _firstWait;
  engine::Clock* _clock = nullptr;
  engine::EventToken _tutorialToken;
};

}  // namespace Labaratory::Shop

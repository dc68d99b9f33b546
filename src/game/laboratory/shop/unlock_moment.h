#pragma once
// The moment at which a timed offer (the free bonus chest, the timed bonus) becomes ready, kept in
// the save document as universal date and time text ("2024-05-01T12:30:00Z"), so that the wait
// goes on while the game is closed.
//
// The device's clock can be moved either way while the game is closed. Forwards, the offer is
// simply ready. Backwards, the stored moment lies further ahead than any wait the game sets; it is
// then brought back to now + the longest wait, so that the timer never shows more than a full
// wait. A stored text that cannot be read is logged and counts as no moment. Taking an offer
// stores its next moment and saves at once, so a crash or a quit cannot pay it twice.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/clock.h"

namespace Labaratory::Shop {

class UnlockMoment {
 public:
  using TimePoint = engine::Clock::TimePoint;

  UnlockMoment(std::string_view key, std::chrono::seconds longestWait)
      : key_(key), longestWait_(longestWait) {}

  // Reads the stored moment; nothing stored or an unreadable text leaves none.
  void Load();
  const std::optional<TimePoint>& Moment() const { return moment_; }
  // Stores the moment and saves the document.
  void Set(TimePoint moment);
  // Time left until the moment (-1 ns once it has passed; none stored reads as passed). A
  // moment beyond now + the longest wait is first brought back to that.
  std::chrono::nanoseconds Remaining(TimePoint now);

 private:
  std::string key_;
  std::chrono::seconds longestWait_;
  std::optional<TimePoint> moment_;
};

// What a timer shows: "READY" once the time left is negative, else the whole minutes (at least two
// digits, not capped at 59), ":" and the seconds (two digits), truncated: 29 min 59.9 s read
// "29:59", 90 min "90:00".
std::string FormatRemaining(std::chrono::nanoseconds remaining);
// The whole seconds a timer shows, or -1 for "READY": the label changes only when this does.
long long ShownSeconds(std::chrono::nanoseconds remaining);

inline constexpr const char* READY_TEXT = "READY";

}  // namespace Labaratory::Shop

namespace engine {
class Text;
}

namespace Labaratory::Shop {

// Writes the timer's text when what it shows changes; `shown` keeps what it last showed (start it
// at any value below -1). Steady frames then touch no text.
void RefreshTimer(engine::Text* timer, std::chrono::nanoseconds remaining, long long& shown);

}  // namespace Labaratory::Shop

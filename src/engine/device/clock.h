#pragma once
// The one source of calendar time: universal time for moments that must survive restarts, and
// the device's local date for once-a-day things. It reads the system clock until a test (or a
// tool) sets it; a set clock stands still until it is set again or advanced.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace engine {

class Clock : public Subsystem {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint UtcNow() const;
  // The local calendar date at UtcNow().
  std::chrono::year_month_day LocalDate() const;
  // Local time minus universal time at UtcNow().
  std::chrono::seconds UtcOffset() const;

  // Stops the clock at that moment; the local date then follows `utcOffset`.
  void Set(TimePoint utc, std::chrono::seconds utcOffset = std::chrono::seconds(0));
  // Moves a set clock on (a clock reading the system is set at its current reading first).
  void Advance(std::chrono::seconds by);
  void UseSystemTime();
  bool IsSet() const { return fixed_.has_value(); }

 private:
  std::optional<TimePoint> fixed_;
  std::chrono::seconds fixedOffset_{0};
};

// `time` moved by `by`, held at the first or last moment a TimePoint can hold (about 292 years
// either side of 1970) instead of running past it.
Clock::TimePoint ClampedAdd(Clock::TimePoint time, std::chrono::seconds by);

// "2024-05-01T12:30:00Z", whole seconds (rounded down).
std::string FormatUtc(Clock::TimePoint time);
// Reads what FormatUtc writes; nullopt for anything else, a moment a TimePoint cannot hold
// included.
std::optional<Clock::TimePoint> ParseUtc(std::string_view text);

}  // namespace engine

/*
 * Checks the engine's clock together with its UTC text functions and ClampedAdd. A clock that has
 * been set moves only through Advance or another Set, and its local date comes from the UTC moment
 * plus the offset given to Set. Formatting and parsing are checked as inverses at whole seconds.
 * The tests then go to both ends of the time type, where sums must stop at the end instead of
 * wrapping round.
 */
#include "engine/device/clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using engine::Clock;

Clock::TimePoint At(int y, unsigned m, unsigned d, int h, int mi = 0, int s = 0) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

TEST(Clock, ASetClockStandsStillAndFollowsItsOffsetForTheLocalDate) {
  Clock clock;
  EXPECT_FALSE(clock.IsSet());
  // 22:30 UTC plus two hours is 00:30 on 1 April, so the local date is a day ahead of the UTC one.
  clock.Set(At(2024, 3, 31, 22, 30), hours(2));
  EXPECT_EQ(clock.UtcNow(), At(2024, 3, 31, 22, 30));
  EXPECT_EQ(clock.LocalDate(), year(2024) / April / day(1));  // already tomorrow locally
  clock.Advance(hours(24));
  EXPECT_EQ(clock.UtcNow(), At(2024, 4, 1, 22, 30));
  EXPECT_EQ(clock.LocalDate(), year(2024) / April / day(2));
  // Three o'clock less five hours is 22:00 the day before, which here also crosses into the
  // previous year.
  clock.Set(At(2024, 1, 1, 3), hours(-5));
  EXPECT_EQ(clock.LocalDate(), year(2023) / December / day(31));
  clock.UseSystemTime();
  EXPECT_FALSE(clock.IsSet());
}

TEST(Clock, UniversalTimeTextRoundTripsAndRejectsOtherText) {
  const auto moment = At(2031, 12, 9, 7, 5, 59);
  EXPECT_EQ(engine::FormatUtc(moment), "2031-12-09T07:05:59Z");
  // Parts of a second are cut off, not rounded: 59.999 seconds still prints as 59.
  EXPECT_EQ(engine::FormatUtc(moment + milliseconds(999)), "2031-12-09T07:05:59Z");
  EXPECT_EQ(engine::ParseUtc("2031-12-09T07:05:59Z"), moment);
  for (const char* bad : {"", "2031-12-09 07:05:59Z", "2031-12-09T07:05:59", "2031-02-30T00:00:00Z",
                          "2031-12-09T24:00:00Z", "20x1-12-09T07:05:59Z", "2031-12-09T07:05:59Z "})
    EXPECT_EQ(engine::ParseUtc(bad), std::nullopt) << bad;
}

TEST(Clock, MomentsAtTheEndsOfWhatTheClockHoldsNeverOverflow) {
  const auto last = Clock::TimePoint::max();
  const auto first = Clock::TimePoint::min();
  // Both ends lie inside a second and formatting rounds down. The text for the first moment
  // therefore names a second that began before the clock's range, so parsing it back fails and
  // 00:12:44 is the earliest text accepted.
  EXPECT_EQ(engine::FormatUtc(last), "2262-04-11T23:47:16Z");
  EXPECT_EQ(engine::FormatUtc(first), "1677-09-21T00:12:43Z");
  EXPECT_EQ(engine::ParseUtc("2262-04-11T23:47:16Z"), floor<seconds>(last));
  EXPECT_EQ(engine::ParseUtc("1677-09-21T00:12:44Z"), ceil<seconds>(first));
  for (const char* beyond :
       {"2262-04-11T23:47:17Z", "2262-04-12T00:00:00Z", "9999-12-31T23:59:59Z",
        "1677-09-21T00:12:43Z", "0000-01-01T00:00:00Z", "-001-01-01T00:00:00Z"})
    EXPECT_EQ(engine::ParseUtc(beyond), std::nullopt) << beyond;

  EXPECT_EQ(engine::ClampedAdd(last - hours(1), hours(48)), last);
  EXPECT_EQ(engine::ClampedAdd(first + hours(1), -hours(48)), first);
  // seconds::max() has no equivalent in the clock's finer unit, so the clamp has to come before
  // any conversion.
  EXPECT_EQ(engine::ClampedAdd(first, seconds::max()), last);
  EXPECT_EQ(engine::ClampedAdd(last, seconds::min()), first);
  EXPECT_EQ(engine::ClampedAdd(last, seconds(0)), last);
  // Less than a whole second is left before the end, yet adding nothing must not snap the moment
  // to the end.
  EXPECT_EQ(engine::ClampedAdd(last - milliseconds(500), seconds(0)), last - milliseconds(500));
  EXPECT_EQ(engine::ClampedAdd(last - milliseconds(1500), seconds(1)), last - milliseconds(500));
  EXPECT_EQ(engine::ClampedAdd(first + milliseconds(500), seconds(0)), first + milliseconds(500));
  EXPECT_EQ(engine::ClampedAdd(first + milliseconds(500), -seconds(1)), first);
  EXPECT_EQ(engine::ClampedAdd(At(2024, 5, 1, 0) + milliseconds(250), hours(48)),
            At(2024, 5, 3, 0) + milliseconds(250));

  Clock clock;
  // The advance stops at the last moment, 23:47 on 11 April. Fourteen hours later is 13:47 on the
  // 12th, a moment the time type cannot hold, yet the local date must still come out right.
  clock.Set(last - hours(1), hours(14));
  clock.Advance(hours(48));
  EXPECT_EQ(clock.UtcNow(), last);
  EXPECT_EQ(clock.LocalDate(), year(2262) / April / day(12));
}

}  // namespace

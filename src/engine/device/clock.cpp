/*
 * Tells the time from the system clock, or from a fixed moment and offset once one is set, and
 * converts moments to and from UTC text. UtcNow() and UtcOffset() make that choice, and
 * LocalDate() and Advance() build on them. Arithmetic and parsing check their bounds in whole
 * seconds before they make a TimePoint.
 */
#include "engine/device/clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using std::chrono::seconds;

// The offset belongs to the given moment, so summer time is included: two hours ahead of UTC gives
// 7200. A failed conversion counts as UTC.
seconds SystemOffsetAt(Clock::TimePoint utc) {
  std::time_t t = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  if (!localtime_r(&t, &local)) return seconds(0);
  return seconds(local.tm_gmtoff);
}

// The whole seconds a TimePoint can hold, both ends included. Nanosecond time points cannot
// count a second beyond them, so arithmetic near the ends is done in seconds.
constexpr seconds kFirstSecond =
    std::chrono::duration_cast<seconds>(Clock::TimePoint::min().time_since_epoch());
// duration_cast rounds toward zero, so both bounds lie inside the range: with nanosecond ticks
// they are 9223372036 and its negative.
constexpr seconds kLastSecond =
    std::chrono::duration_cast<seconds>(Clock::TimePoint::max().time_since_epoch());

}  // namespace

Clock::TimePoint Clock::UtcNow() const {
  return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

seconds Clock::UtcOffset() const { return fixed_ ? fixedOffset_ : SystemOffsetAt(UtcNow()); }

std::chrono::year_month_day Clock::LocalDate() const {
  // The offset goes on before the cut to days: 23:30 UTC with an offset of 7200 is 01:30 local, so
  // the next date.
  auto local = std::chrono::floor<seconds>(UtcNow()) + UtcOffset();
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(local));
}

void Clock::Set(TimePoint utc, seconds utcOffset) {
  fixed_ = utc;
  fixedOffset_ = utcOffset;
}

void Clock::Advance(seconds by) {
  // Both readings are taken before fixed_ is set. The offset is frozen too and does not follow
  // later summer time changes.
  if (!fixed_) Set(UtcNow(), UtcOffset());
  *fixed_ = ClampedAdd(*fixed_, by);
}

void Clock::UseSystemTime() { fixed_.reset(); }

Clock::TimePoint ClampedAdd(Clock::TimePoint time, seconds by) {
  // Truncated, so `whole` lies within the ends and `fraction` within (-1 s, 1 s).
  const seconds whole = std::chrono::duration_cast<seconds>(time.time_since_epoch());
  const auto fraction = time.time_since_epoch() - whole;
  // Compared by subtraction, because whole + by could overflow for a huge `by`. In range, 1.5 s
  // moved by 2 splits into 1 and 0.5 and gives 3.5 s.
  if (by > kLastSecond - whole) return Clock::TimePoint::max();
  if (by < kFirstSecond - whole) return Clock::TimePoint::min();
  const Clock::TimePoint moved(whole + by);
  // In the first or last second the fraction may still run past the end.
  if (fraction > fraction.zero() && moved > Clock::TimePoint::max() - fraction)
    return Clock::TimePoint::max();
  // The sign test comes first: with a positive fraction, min() - fraction would itself overflow.
  if (fraction < fraction.zero() && moved < Clock::TimePoint::min() - fraction)
    return Clock::TimePoint::min();
  return moved + fraction;
}

std::string FormatUtc(Clock::TimePoint time) {
  // floor, not a cast: half a second before 1970 prints as 1969-12-31T23:59:59Z.
  auto whole = std::chrono::floor<seconds>(time);
  auto day = std::chrono::floor<std::chrono::days>(whole);
  std::chrono::year_month_day date(day);
  std::chrono::hh_mm_ss clock(whole - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), long(clock.hours().count()),
                long(clock.minutes().count()), long(clock.seconds().count()));
  return text;
}

std::optional<Clock::TimePoint> ParseUtc(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return std::nullopt;
  auto number = [&](std::size_t at, std::size_t length, int& out) {
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + length, out);
    return ec == std::errc() && ptr == text.data() + at + length;
  };
  int y, mo, d, h, mi, s;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) ||
      !number(14, 2, mi) || !number(17, 2, s))
    return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(unsigned(mo)),
                                   std::chrono::day(unsigned(d))};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  // Summed in seconds, so that a date such as 9999-12-31 can be compared with the bounds before it
  // becomes a TimePoint.
  const seconds moment = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(h) +
                         std::chrono::minutes(mi) + seconds(s);
  if (moment < kFirstSecond || moment > kLastSecond) return std::nullopt;
  return Clock::TimePoint(moment);
}

}  // namespace engine

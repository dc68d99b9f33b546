#pragma once
// The daily gifts' calendar: one gift per local calendar day, the n-th gift ever taken (from 0)
// in slot n mod 7 of a week that repeats, with nothing lost for missed days.
//
// A day is known by its day code, year × 10000 + month × 100 + day of the local date (24 December
// 2026 is 20261224); "<code>_reached" says its gift was taken. The code of the latest gift is
// kept as well, so that a clock wound back (to any earlier date, a year or a day) offers nothing
// until it reads a later date again: winding the clock back and forth never pays twice. A clock
// moved forward simply reaches a new day; moved back to the present afterwards it waits for the
// date of the gift taken in the future. Stored values that make no sense (a negative or absurd
// gift count, a latest day that is no date) are logged and read as the nearest sane value.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Clock;
}

namespace UI::Labaratory::DailyRewarded {

class DailyCalendar {
 public:
  static constexpr int WEEK_DAYS = 7;
  // More gifts than a lifetime of days; keeps the week's day numbers far from overflowing.
  static constexpr int MAX_REWARDED_DAY = 1'000'000;

  DailyCalendar() = delete;

  static int DayCode(std::chrono::year_month_day date);
  // The date of a code, or nullopt when it names none (0, 20261332, -5, ...).
  static std::optional<std::chrono::year_month_day> DateOf(int code);
  // The gift number (from 0) shown in `slot` (0..6) of the week that holds gift `rewardedDay`.
  static constexpr int GiftOfSlot(int rewardedDay, int slot) {
    return rewardedDay / WEEK_DAYS * WEEK_DAYS + slot;
  }

  // "current_rewarded_day": the gifts taken so far, 0..MAX_REWARDED_DAY.
  static int RewardedDays();
  static int TodayCode(const engine::Clock& clock);
  // Today's gift was taken, or the clock reads a date before the latest gift's.
  static bool IsReachedToday(const engine::Clock& clock);
  // The same for the day of `code`, whose "_reached" key the caller keeps (ReachedKey(code)).
  static bool IsReached(int code, std::string_view reachedKey);
  static std::string ReachedKey(int code);
  // Stores today's gift as taken: its flag, the latest day and one more gift; writes the save
  // document. Does nothing (and says so) when today's gift is already taken.
  static bool MarkReachedToday(const engine::Clock& clock);
  // The day number of today's gift as the laboratory shows it: the next gift's while today's is
  // due, the one taken today afterwards (1 on a fresh save, still 1 right after the first gift).
  static int TodayNumber(bool reachedToday);

 private:
  static std::optional<int> LastRewardedDay();
};

}  // namespace UI::Labaratory::DailyRewarded

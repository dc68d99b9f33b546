/*
 * Keeps the record of daily gifts in the save: how many were taken, the day code of the latest,
 * and a flag for each day taken. RewardedDays and LastRewardedDay correct bad stored values as
 * they read them, so even a plain query may write. MarkReachedToday records a gift, after asking
 * IsReachedToday whether one is still due.
 */
#include "game/laboratory/daily/daily_calendar.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace UI::Labaratory::DailyRewarded {

using Core::Tools::Saves::SaveManager;
using engine::Log;

int DailyCalendar::DayCode(std::chrono::year_month_day date) {
  // Two digits each for month and day keep the codes in date order: 31 January 2027 gives
  // 20270131, below 20270201 for the day after.
  return int(date.year()) * 10000 + int(unsigned(date.month())) * 100 + int(unsigned(date.day()));
}

std::optional<std::chrono::year_month_day> DailyCalendar::DateOf(int code) {
  if (code <= 0) return std::nullopt;
  // For 20261332 this takes 2026, then 202613 % 100 = 13 and 32, which ok() rejects.
  const std::chrono::year_month_day date{std::chrono::year(code / 10000),
                                         std::chrono::month(unsigned(code / 100 % 100)),
                                         std::chrono::day(unsigned(code % 100))};
  if (!date.ok()) return std::nullopt;
  return date;
}

int DailyCalendar::RewardedDays() {
  const int stored = SaveManager::GetInt(SaveKeys::CURRENT_REWARDED_DAY.name,
                                         SaveKeys::CURRENT_REWARDED_DAY.defaultValue);
  // A stored -3 becomes 0 and 2000000 becomes 1000000.
  const int days = std::clamp(stored, 0, MAX_REWARDED_DAY);
  if (days != stored) {
    // Put right once, so the error is not repeated on every look.
    Log::Error(Log::Cat("DailyRewarded: \"", SaveKeys::CURRENT_REWARDED_DAY.name, "\" is ", stored,
                        ", put right to ", days));
    SaveManager::SetInt(SaveKeys::CURRENT_REWARDED_DAY.name, days);
  }
  return days;
}

std::optional<int> DailyCalendar::LastRewardedDay() {
  const int code = SaveManager::GetInt(SaveKeys::LAST_REWARDED_DAY.name,
                                       SaveKeys::LAST_REWARDED_DAY.defaultValue);
  // The default stands for no gift yet and is answered before the date check, so it logs no error.
  if (code == SaveKeys::LAST_REWARDED_DAY.defaultValue) return std::nullopt;
  if (!DateOf(code)) {
    // Put right once, so the error is not repeated on every look.
    Log::Error(Log::Cat("DailyRewarded: the latest gift's day ", code, " is no date; forgotten"));
    SaveManager::SetInt(SaveKeys::LAST_REWARDED_DAY.name, SaveKeys::LAST_REWARDED_DAY.defaultValue);
    return std::nullopt;
  }
  return code;
}

int DailyCalendar::TodayCode(const engine::Clock& clock) { return DayCode(clock.LocalDate()); }

std::string DailyCalendar::ReachedKey(int code) {
  return SaveKeys::DAY_REACHED.For(std::to_string(code));
}

bool DailyCalendar::IsReachedToday(const engine::Clock& clock) {
  const int today = TodayCode(clock);
  return IsReached(today, ReachedKey(today));
}

bool DailyCalendar::IsReached(int today, std::string_view reachedKey) {
  if (SaveManager::GetBool(reachedKey, SaveKeys::DAY_REACHED.defaultValue)) return true;
  // Codes grow with the date, so an earlier date has a smaller code.
  const std::optional<int> last = LastRewardedDay();
  // Strictly less, as the flag above answers for the same day. With the latest gift on 20270310,
  // 20270309 counts as reached and 20270311 does not.
  return last && today < *last;
}

bool DailyCalendar::MarkReachedToday(const engine::Clock& clock) {
  if (IsReachedToday(clock)) {
    Log::Info("DailyRewarded: today's gift is already taken");
    return false;
  }
  const int today = TodayCode(clock);
  SaveManager::SetBool(ReachedKey(today), true);
  SaveManager::SetInt(SaveKeys::LAST_REWARDED_DAY.name, today);
  SaveManager::SetInt(SaveKeys::CURRENT_REWARDED_DAY.name,
                      std::min(RewardedDays() + 1, MAX_REWARDED_DAY));
  // Saved once, after the flag, the latest day and the count are all set.
  SaveManager::Save();
  return true;
}

int DailyCalendar::TodayNumber(bool reachedToday) {
  // No gifts and none today gives 1; after the first gift 1 - 1 + 1 = 1; the next day 1 + 1 = 2.
  // The lower limit matters when today counts as reached with no gifts recorded, which would give
  // 0.
  return std::max(1, RewardedDays() - (reachedToday ? 1 : 0) + 1);
}

}  // namespace UI::Labaratory::DailyRewarded

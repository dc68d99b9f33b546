#include "game/laboratory/shop/unlock_moment.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/save/save_manager.h"

namespace {

using namespace std::chrono_literals;
using Core::Tools::Saves::SaveManager;
using Labaratory::Shop::FormatRemaining;
using Labaratory::Shop::UnlockMoment;

TEST(FormatRemainingTest, WholeMinutesAndSecondsTruncatedOrReady) {
  struct Case {
    std::chrono::nanoseconds remaining;
    const char* shown;
  } cases[] = {
      {30min - 16ms, "29:59"},  // a frame after a 30-minute wait began
      {15min - 1ns, "14:59"},  {40min, "40:00"}, {90min, "90:00"},  // minutes are not capped at 59
      {59s + 999ms, "00:59"},  {0s, "00:00"},    {-1ns, "READY"},  {-1s, "READY"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRemaining(c.remaining), c.shown) << c.shown;
}

// The device's clock moved while the game was closed, or the stored text broken: the time left is
// never more than the longest wait, and an unreadable moment counts as none.
TEST(UnlockMomentTest, StoredMomentsFromAMovedClockOrABrokenTextReadSanely) {
  engine::StaticReset::ResetAll();
  const auto now = engine::ParseUtc("2026-12-24T12:00:00Z").value();
  struct Case {
    const char* stored;
    std::optional<std::chrono::nanoseconds> remaining;  // none: no moment
    bool rewritten;
  } cases[] = {
      {"2026-12-24T12:10:00Z", 10min, false},
      {"2027-12-24T12:10:00Z", 15min, true},  // the clock was put back a year
      {"2025-12-24T12:10:00Z", -1ns, false},  // the clock went on a year: ready
      {"1700-01-01T00:00:00Z", -1ns, false},  // further back than a difference can count
      {"not a date", std::nullopt, false},
      {"9999-12-31T23:59:59Z", std::nullopt, false},  // beyond what the clock can hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SaveManager::SetString("TimeForUnlockChest", c.stored);
    engine::LogCapture log;
    UnlockMoment moment("TimeForUnlockChest", 15min);
    moment.Load();
    EXPECT_EQ(moment.Moment().has_value(), c.remaining.has_value());
    EXPECT_EQ(log.ContainsError("TimeForUnlockChest"), !c.remaining.has_value());
    if (!c.remaining) continue;
    EXPECT_EQ(moment.Remaining(now), *c.remaining);
    EXPECT_EQ(SaveManager::GetString("TimeForUnlockChest", "") != c.stored, c.rewritten);
  }
  engine::StaticReset::ResetAll();
}

}  // namespace

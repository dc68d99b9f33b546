/*
 * Holds the moment an offer comes free, one per save key, and turns the time left into label text.
 * Load fills the cached moment from the save and Set writes cache and save together; Remaining
 * looks at the cache alone, so Load or Set has to come first. What it returns goes through
 * ShownSeconds, which both the text and the change test in RefreshTimer use, so the two agree.
 */
#include "game/laboratory/shop/unlock_moment.h"

#include <cstdio>

#include "engine/core/log.h"
#include "game/core/save/save_manager.h"

namespace Labaratory::Shop {

using Core::Tools::Saves::SaveManager;

void UnlockMoment::Load() {
  moment_.reset();
  if (!SaveManager::HasStringKey(key_)) return;
  const std::string text = SaveManager::GetString(key_, "");
  moment_ = engine::ParseUtc(text);
  if (!moment_)
    engine::Log::Error(engine::Log::Cat("\"", key_, "\" holds \"", text,
                                        "\", which is no universal date and time; it is set anew"));
}

void UnlockMoment::Set(TimePoint moment) {
  moment_ = moment;
  SaveManager::SetString(key_, engine::FormatUtc(moment));
  SaveManager::Save();
}

std::chrono::nanoseconds UnlockMoment::Remaining(TimePoint now) {
  if (!moment_) return std::chrono::nanoseconds(-1);
  const TimePoint latest = engine::ClampedAdd(now, longestWait_);
  if (*moment_ > latest) {
    engine::Log::Info(engine::Log::Cat("\"", key_, "\" lay beyond the longest wait (the clock was ",
                                       "put back); the wait starts again"));
    // With a longest wait of 3600 s, a moment 5000 s ahead becomes 3600 s ahead and is saved.
    Set(latest);
  }
  // Past moments all read alike; a moment centuries back would not fit the subtraction.
  if (*moment_ < now) return std::chrono::nanoseconds(-1);
  return *moment_ - now;
}

long long ShownSeconds(std::chrono::nanoseconds remaining) {
  // Tested before the cast, which truncates towards zero: -1 ns would become 0 and show "00:00".
  if (remaining < remaining.zero()) return -1;
  return std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
}

std::string FormatRemaining(std::chrono::nanoseconds remaining) {
  const long long total = ShownSeconds(remaining);
  if (total < 0) return READY_TEXT;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
  return text;
}

}  // namespace Labaratory::Shop

#include "engine/ui/text.h"

namespace Labaratory::Shop {

void RefreshTimer(engine::Text* timer, std::chrono::nanoseconds remaining, long long& shown) {
  const long long now = ShownSeconds(remaining);
  if (!timer || now == shown) return;
  shown = now;
  timer->SetText(FormatRemaining(remaining));
}

}  // namespace Labaratory::Shop

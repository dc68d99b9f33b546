/*
 * Shows the calendar's day number, worked out on a countdown and not on each frame. Start draws at
 * once; Refresh restarts the countdown itself.
 */
#include "game/laboratory/daily/daily_rewarded_day_text.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/laboratory/daily/daily_calendar.h"
#include "game/laboratory/daily/daily_rewarded_panel.h"

namespace UI::Labaratory::DailyRewarded {

void DailyRewardedDayText::Fields(engine::FieldList<DailyRewardedDayText>& f) {
  f.Add("_panel", &DailyRewardedDayText::_panel);
}

void DailyRewardedDayText::Start() {
  _text = GetGameObject().GetComponent<engine::Text>();
  Refresh();
}

void DailyRewardedDayText::Update() {
  _untilRefresh -= GetTime().DeltaTime();
  if (_untilRefresh <= 0) Refresh();
}

void DailyRewardedDayText::Refresh() {
  _untilRefresh = REFRESH_TIME;
  const DailyRewardedPanel* panel = _panel.Get();
  // With no panel today counts as reached, so three gifts taken show "Day 3", not "Day 4".
  const int day = DailyCalendar::TodayNumber(!panel || panel->IsReachedToday());
  // Only a change is written, so a steady laboratory builds no text.
  if (day == _shown) return;
  // Starts at 0 while TodayNumber gives at least 1, so the first refresh gets here.
  _shown = day;
  if (engine::Text* text = _text.Get()) text->SetText("Day " + std::to_string(day));
}

}  // namespace UI::Labaratory::DailyRewarded

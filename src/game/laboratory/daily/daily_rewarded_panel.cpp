/*
 * Opens, fills, pays and closes the week of gifts. Open reads the number of gifts taken and
 * whether today's is among them, and from these two values sets the buttons and each slot's state.
 * Get asks the slots in turn to pay, has the following slot schedule the reminder, marks the day
 * and leaves closing to a delayed call. _isOpen ties the steps together: it turns away repeated
 * calls and tells a late hide callback that the panel has been opened again.
 */
#include "game/laboratory/daily/daily_rewarded_panel.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/laboratory/back_button.h"
#include "game/laboratory/daily/daily_calendar.h"
#include "game/laboratory/daily/daily_rewarded_item.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/progress/tutorial.h"

namespace UI::Labaratory::DailyRewarded {

using engine::Log;

namespace {

template <class T>
void SetShown(engine::Handle<T>& object, bool shown) {
  if (object) object->GetGameObject().SetActive(shown);
}

void SetShown(engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DailyRewardedPanel::Fields(engine::FieldList<DailyRewardedPanel>& f) {
  f.Add("_mixer", &DailyRewardedPanel::_mixer);
  f.Add("_fade", &DailyRewardedPanel::_fade);
  f.Add("_panel", &DailyRewardedPanel::_panel);
  f.Add("_items", &DailyRewardedPanel::_items);
  f.Add("_mushroom", &DailyRewardedPanel::_mushroom);
  f.Add("_newItemReplace", &DailyRewardedPanel::_newItemReplace);
  f.Add("_closeButton", &DailyRewardedPanel::_closeButton);
  f.Add("_closeFadeButton", &DailyRewardedPanel::_closeFadeButton);
  f.Add("_getButton", &DailyRewardedPanel::_getButton);
  f.Add("_tomorrowButton", &DailyRewardedPanel::_tomorrowButton);
}

const engine::Clock* DailyRewardedPanel::FindClock() const {
  const engine::Clock* clock = GetWorld() ? GetWorld()->Get<engine::Clock>() : nullptr;
  if (!clock) Log::Error("DailyRewardedPanel: this device has no clock; no daily gift");
  return clock;
}

int DailyRewardedPanel::CurrentDayCode() const {
  const engine::Clock* clock = FindClock();
  return clock ? DailyCalendar::TodayCode(*clock) : 0;
}

bool DailyRewardedPanel::IsReachedToday() const {
  const engine::Clock* clock = FindClock();
  // Without a clock the gift reads as taken, which keeps TryOpen from opening the panel and Open
  // from offering the get button.
  if (!clock) return true;
  // The day label asks every few seconds: the key is made again only when the day changes.
  const int today = DailyCalendar::TodayCode(*clock);
  // Only the key is cached. IsReached is still asked on each call, so a gift taken since the last
  // call is noticed under the same key.
  if (today != _keyDay) {
    _keyDay = today;
    _reachedKey = DailyCalendar::ReachedKey(today);
  }
  return DailyCalendar::IsReached(today, _reachedKey);
}

void DailyRewardedPanel::TryOpen() {
  if (IsReachedToday() || ::Tutorial::FirstMixTutorial() ||
      ::Tutorial::NewIngradientMixTutorial() || ::Tutorial::UpgradeTutorial())
    return;
  Open();
}

void DailyRewardedPanel::Open() {
  if (_isOpen) return;
  _isOpen = true;
  if (auto* mixer = _mixer.Get()) mixer->HideUI();
  SetShown(_panel, true);
  // Read before ReplaceThirdSlot and the slot loop, which both depend on it.
  _currentDay = DailyCalendar::RewardedDays();

  const bool taken = IsReachedToday();
  SetShown(_getButton, !taken);
  // Get fades this group to 0, so it must be made opaque again for the next gift.
  if (engine::Button* get = _getButton.Get())
    if (auto* group = get->GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  SetShown(_tomorrowButton, taken);
  SetShown(_closeButton, taken);
  // Until the gift is taken the only way out is to take it.
  if (engine::Button* background = _closeFadeButton.Get()) background->SetInteractable(taken);

  // Has to come before the loop, so that the spare slot is the one given a label and state.
  ReplaceThirdSlot();
  for (int i = 0; i < DailyCalendar::WEEK_DAYS && i < static_cast<int>(_items.size()); ++i) {
    DailyRewardedItem* item = _items[static_cast<std::size_t>(i)].Get();
    if (!item) continue;
    // Gifts count from 0 and labels from 1. With _currentDay 9 and today's gift not taken, gift 8
    // shows "Day 9" as taken, gift 9 shows "Day 10" with the effect, and gift 10 shows "Day 11" in
    // orange. Once today's gift is taken, no slot gets the effect.
    const int gift = DailyCalendar::GiftOfSlot(_currentDay, i);
    item->Init(gift + 1, gift < _currentDay, gift == _currentDay && !taken);
  }

  if (engine::Image* fade = _fade.Get()) {
    // A fade still running from Close would pull the alpha towards 0 against the new one.
    engine::tween::Kill(*fade);
    fade->GetGameObject().SetActive(true);
    fade->SetAlpha(0);
    engine::tween::Fade(*fade, FADE_ALPHA, FADE_TIME);
  }
  if (engine::RectTransform* panel = _panel.Get()) {
    engine::tween::Kill(*panel);
    // The panel enters from y 2000 and Close sends it on to -2000, so the start position is set
    // anew at each opening.
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, AWAY_Y});
    engine::tween::AnchorPosY(*panel, 0, SLIDE_TIME);
  }
}

// Swaps the slot inside _items itself, so the change lasts for this panel's life and later calls
// stop at the equality check. A _currentDay of 6 leaves the week alone; 7 is the first that allows
// the swap.
void DailyRewardedPanel::ReplaceThirdSlot() {
  if (!_mushroom || !_mushroom->IsOpened() || _currentDay < DailyCalendar::WEEK_DAYS) return;
  if (!_newItemReplace || _items.size() <= REPLACED_SLOT) return;
  engine::Handle<DailyRewardedItem>& slot = _items[REPLACED_SLOT];
  if (slot == _newItemReplace) return;
  SetShown(slot, false);
  slot = _newItemReplace;
  SetShown(slot, true);
}

void DailyRewardedPanel::Close() {
  if (!_isOpen) return;
  _isOpen = false;
  if (auto* mixer = _mixer.Get()) mixer->ShowUI();
  if (engine::RectTransform* panel = _panel.Get()) {
    engine::tween::Kill(*panel);
    engine::tween::AnchorPosY(*panel, -AWAY_Y, SLIDE_TIME);
  }
  auto hide = engine::Bound(*this, [](DailyRewardedPanel& self) {
    // Opened again while sliding out: the new opening owns them.
    if (self._isOpen) return;
    SetShown(self._fade, false);
    SetShown(self._panel, false);
  });
  // The fade and the slide both take 0.5 seconds, so hiding when the fade ends does not cut the
  // slide short. Without an image, a delayed call of the same length does the hiding.
  if (engine::Image* fade = _fade.Get()) {
    engine::tween::Kill(*fade);
    engine::tween::Fade(*fade, 0, FADE_TIME).OnComplete(hide);
  } else {
    engine::tween::DelayedCall(SLIDE_TIME, hide);
  }
}

void DailyRewardedPanel::Update() {
  if (!_isOpen || !::Labaratory::BackButton::IsPressed()) return;
  if (IsReachedToday()) Close();
}

void DailyRewardedPanel::Get() {
  const engine::Clock* clock = FindClock();
  if (!_isOpen || !clock || DailyCalendar::IsReachedToday(*clock)) return;
  if (engine::Button* get = _getButton.Get())
    if (auto* group = get->GetGameObject().GetComponent<engine::CanvasGroup>())
      engine::tween::Fade(*group, 0, GET_FADE_TIME);

  const std::size_t count = _items.size();
  for (std::size_t i = 0; i < count; ++i) {
    DailyRewardedItem* item = _items[i].Get();
    if (!item || !item->TryGetRewarded()) continue;
    // The reminder is about the next gift, so the next slot builds it. The modulo wraps the week:
    // with seven slots, index 6 is followed by (6 + 1) % 7 = 0.
    if (DailyRewardedItem* next = _items[(i + 1) % count].Get()) next->CreateNextNotification();
  }
  DailyCalendar::MarkReachedToday(*clock);
  // The back button may close the panel within this second; if it is still closed when the call
  // comes, Close returns at its _isOpen check.
  engine::tween::DelayedCall(CLOSE_DELAY, engine::Bound(*this, &DailyRewardedPanel::Close));
}

}  // namespace UI::Labaratory::DailyRewarded

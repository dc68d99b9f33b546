#pragma once
// The daily gift panel: the current week of seven slots, today's gift to take once, and the
// reminder for tomorrow's. Gifts 1-7 make the first week, 8-14 the second, and so on; from the
// second week on, once the mushroom ingredient is open, the third slot (which gave the mushroom)
// is a spare slot instead. The laboratory's entrance opens the panel when a gift is due; the
// daily button opens it at any time, then showing "come back tomorrow" once the gift is taken.
//
// The panel's component stays on an active object; its dimming image and sliding panel are
// hidden until Open and again at the end of Close. The device's back button closes it once
// today's gift is taken, as the close buttons do.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class Clock;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Labaratory::MainComputer {
class Ingradient;
class Mixer;
}  // namespace Labaratory::MainComputer

namespace UI::Labaratory::DailyRewarded {

class DailyRewardedItem;

class DailyRewardedPanel : public engine::Component {
 public:
  static constexpr float FADE_ALPHA = 0.9f;
  static constexpr float FADE_TIME = 0.5f;
  static constexpr float SLIDE_TIME = 0.5f;
  static constexpr float AWAY_Y = 2000;
  static constexpr float GET_FADE_TIME = 0.35f;
  static constexpr float CLOSE_DELAY = 1.0f;
  // The slot the spare slot stands in for once the mushroom is open (the third).
  static constexpr int REPLACED_SLOT = 2;

  // Scene-set fields, each under its member's name; set before the panel comes alive.
  static void Fields(engine::FieldList<DailyRewardedPanel>& f);

  DailyRewardedPanel() = default;
  DailyRewardedPanel(const DailyRewardedPanel&) = delete;

  // Opens the panel when today's gift is due and no tutorial (first mix, new ingredient,
  // upgrade) is pending. The entrance calls it on every visit.
  void TryOpen();
  // The daily button.
  void Open();
  // The close buttons (the dimmed background only once today's gift is taken).
  void Close();
  // The get button: pays today's slot, schedules tomorrow's reminder, stores the day and closes
  // a second later. A second press finds the gift taken and does nothing.
  void Get();

  // The device's back button closes the panel where its close buttons would.
  void Update() override;

  // The day code of the device's local date (0 without a clock).
  int CurrentDayCode() const;
  // Today's gift is taken (also while the clock reads a date before the latest gift's, and on a
  // device without a clock, which cannot tell days apart).
  bool IsReachedToday() const;
  bool IsOpen() const { return _isOpen; }
  // The week's slots as shown, the spare slot in its place once it has taken it.
  const std::vector<engine::Handle<DailyRewardedItem>>& Items() const { return _items; }

 private:
  const engine::Clock* FindClock() const;
  void ReplaceThirdSlot();

  engine::Handle<::Labaratory::MainComputer::Mixer> _mixer;
  engine::Handle<engine::Image> _fade;
  engine::Handle<engine::RectTransform> _panel;
  std::vector<engine::Handle<DailyRewardedItem>> _items;
  engine::Handle<::Labaratory::MainComputer::Ingradient> _mushroom;
  engine::Handle<DailyRewardedItem> _newItemReplace;
  engine::Handle<engine::Button> _closeButton, _closeFadeButton, _getButton;
  engine::Handle<engine::GameObject> _tomorrowButton;
  int _currentDay = 0;
  bool _isOpen = false;
  mutable int _keyDay = 0;
  mutable std::string _reachedKey;
};

}  // namespace UI::Labaratory::DailyRewarded

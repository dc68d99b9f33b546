#pragma once
// A small label elsewhere in the laboratory with the number of today's gift: "Day 1" on a fresh
// save, still "Day 1" once that gift is taken, "Day 2" from the next calendar day on. It looks
// again every REFRESH_TIME seconds, so a day that turns while the laboratory is open shows.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace UI::Labaratory::DailyRewarded {

class DailyRewardedPanel;

class DailyRewardedDayText : public engine::Component {
 public:
  static constexpr float REFRESH_TIME = 2.5f;

  // Scene-set fields, each under its member's name; set before the label comes alive.
  static void Fields(engine::FieldList<DailyRewardedDayText>& f);

  DailyRewardedDayText() = default;
  DailyRewardedDayText(const DailyRewardedDayText&) = delete;

  void Start() override;
  void Update() override;

 private:
  void Refresh();

  engine::Handle<DailyRewardedPanel> _panel;
  engine::Handle<engine::Text> _text;
  float _untilRefresh = 0;
  int _shown = 0;
};

}  // namespace UI::Labaratory::DailyRewarded

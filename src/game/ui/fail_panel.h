#pragma once
// The result of a lost city level. PlayAnim credits the coins picked up (and nothing else: no
// card, no level, no star) and shows the panel, whose timeline counts the coins and the kills up
// (StartMoneyProgress, StartFirstCounter, StartSecondCounter). ClickRetry plays the level again,
// ClickNext goes back to the preloaded laboratory.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/level_result.h"

namespace UI {

class FailPanel : public engine::Component {
 public:
  static constexpr float MONEY_TIME = 0.35f;
  static constexpr float STICKMEN_TIME_PER_POINT = 0.0035f;
  static constexpr float GOLD_TIME_PER_POINT = 0.002f;

  static void Fields(engine::FieldList<FailPanel>& f) {
    f.Add("_moneyText", &FailPanel::_moneyText);
    f.Add("_firstPercentText", &FailPanel::_firstPercentText);
    f.Add("_firstCountText", &FailPanel::_firstCountText);
    f.Add("_secondPercentText", &FailPanel::_secondPercentText);
    f.Add("_secondCountText", &FailPanel::_secondCountText);
  }

  void PlayAnim(int money);
  // Steps of the panel's timeline.
  void StartMoneyProgress();
  void StartFirstCounter();
  void StartSecondCounter();
  // Buttons.
  void ClickRetry();
  void ClickNext();

 private:
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<engine::Text> _firstPercentText;
  engine::Handle<engine::Text> _firstCountText;
  engine::Handle<engine::Text> _secondPercentText;
  engine::Handle<engine::Text> _secondCountText;
  KillCounts _kills;
  int _money = 0;
};

}  // namespace UI

#pragma once
// The result of a won city level. PlayAnim credits everything before the panel shows: the coins
// picked up plus a kill bonus for the share of stickmen and of gold stickmen killed, the level
// counter "current_level" one on, the level's "<scene>_Stars" at 3 (saved) and one tower-defence
// star. The panel's timeline then counts it all up (StartMainProgress ... GoToNextLevel), gives
// one card of the monster played (GiveCard), opens the gold chest once per gold stickman killed
// and then either the strongbox, at the chest share, or the doubled-coins advert. ClickNext goes
// back to the preloaded laboratory; leaving early loses nothing already credited.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/services/rewarded_button.h"
#include "game/progress/monster_info.h"
#include "game/ui/level_result.h"
#include "game/ui/location_bar.h"
#include "game/ui/monster_card.h"

namespace UI {

class WinPanel : public engine::Component {
 public:
  static constexpr const char* IS_REWARDED_READY = DoubledCoinsOffer::IS_REWARDED_READY;
  static constexpr const char* ON_COMPLETE = DoubledCoinsOffer::ON_COMPLETE;
  static constexpr const char* HIDE_REWARDED = DoubledCoinsOffer::HIDE_REWARDED;
  static constexpr int STARS_FOR_WIN = 3;
  static constexpr float BAR_WIDTH = 632.5f, BAR_HEIGHT = 40, BAR_TIME = 0.75f;
  static constexpr float MONEY_TIME = DoubledCoinsOffer::COUNT_TIME;
  static constexpr float STICKMEN_TIME_PER_POINT = 0.0035f, STICKMEN_COINS_DELAY = 0.65f;
  static constexpr float GOLD_TIME_PER_POINT = 0.002f, GOLD_COINS_DELAY = 0.8f;
  static constexpr float SAFE_COUNTER_DELAY = 0.5f, SAFE_COUNTER_TIME = 1, SAFE_BONUS = 50;
  static constexpr float NEXT_LEVEL_DELAY = 0.5f;
  // A gold chest: coins drawn from MIN..MAX, cards from 1..2, one random prize.
  static constexpr int CHEST_COINS_MIN = 500, CHEST_COINS_MAX = 999;

  static void Fields(engine::FieldList<WinPanel>& f) {
    f.Add("_animator", &WinPanel::_animator);
    f.Add("_safe", &WinPanel::_safe);
    f.Add("_rewardedButton", &WinPanel::_rewardedButton);
    f.Add("_locationBar", &WinPanel::_locationBar);
    f.Add("_progressImage", &WinPanel::_progressImage);
    f.Add("_moneyText", &WinPanel::_moneyText);
    f.Add("_firstPercentText", &WinPanel::_firstPercentText);
    f.Add("_firstCountText", &WinPanel::_firstCountText);
    f.Add("_firstGlow", &WinPanel::_firstGlow);
    f.Add("_secondPercentText", &WinPanel::_secondPercentText);
    f.Add("_secondCountText", &WinPanel::_secondCountText);
    f.Add("_secondGlow", &WinPanel::_secondGlow);
    f.Add("_goldChest", &WinPanel::_goldChest);
    MonsterCardFields::Add(f);
  }

  void PlayAnim(float progress, int money);
  // Steps of the panel's timeline, in this order.
  void StartMainProgress();
  void StartMoneyProgress();
  void StartFirstCounter();
  void EnableFirstGlow();
  void StartSecondCounter();
  void EnableSecondGlow();
  void GiveCard();
  void TryGiveGoldChests();
  void GoToNextLevel();
  // From the strongbox's animation.
  void StartSafeCounter();
  void ShowRewardedButton();
  // The continue button.
  void ClickNext();

  int ReachedMoney() const { return _reachedMoney; }
  int GivedChestCount() const { return _givedChestCount; }

 private:
  friend struct MonsterCardFields;

  void TryGiveSafeRewarded();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<Strongbox> _safe;
  engine::Handle<RewardedButton> _rewardedButton;
  engine::Handle<LocationBar> _locationBar;
  engine::Handle<engine::Image> _progressImage;
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<engine::Text> _firstPercentText;
  engine::Handle<engine::Text> _firstCountText;
  engine::Handle<engine::GameObject> _firstGlow;
  engine::Handle<engine::Text> _secondPercentText;
  engine::Handle<engine::Text> _secondCountText;
  engine::Handle<engine::GameObject> _secondGlow;
  engine::Handle<ChestPresentation> _goldChest;
  engine::Handle<engine::Image> _monsterImageCard;
  engine::Handle<engine::Text> _monsterNameCard;
  engine::Handle<engine::Image> _monsterCardsProgress;
  engine::Handle<engine::Text> _monsterCardsProgressText;
  engine::Handle<engine::Animator> _monsterUpgradeIcon;

  float _progress = 0;
  float _chestShare = 1;
  int _reachedMoney = 0;
  KillCounts _kills;
  int _money = 0;
  int _givedChestCount = 0;
  int _stickmensMoney = 0;
  int _goldStickmensMoney = 0;
  const MonsterInfo* _monsterInfo = nullptr;  // the catalogue's entry, which lives for the run
};

}  // namespace UI

#pragma once
// The result of a won tower-defence level. PlayAnim credits everything before the screen shows:
// the coins picked up plus a kill bonus for each of the three kinds of attacker (the SWAT units,
// the tanks, the jeeps and armoured tracks), and it spends the tower-defence stars that led here.
// The screen's timeline then counts it up row by row (StartMoneyProgress ... EnableThirdGlow),
// gives one card of the monster played (GiveCard) and makes the doubled-coins offer
// (ShowRewardedButton). ClickNext goes back to the preloaded laboratory; leaving early loses
// nothing already credited. Unlike a city win it moves no level on and marks no level's stars.
//
// The rows, top to bottom: the SWAT units ("swat"), the tanks ("tanks") and the cars ("cars").
// The second row's fields are called cars and the third's tanks, each holding the other's
// counter, so that the cars pay at most THIRD_ROW_MOST.

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/services/rewarded_button.h"
#include "game/tower_defence/td_actors.h"
#include "game/ui/level_result.h"
#include "game/ui/monster_card.h"

class MonsterInfo;

namespace TD::GameUI {

class WinScreen : public LevelWinScreen {
 public:
  static constexpr float MONEY_TIME = UI::DoubledCoinsOffer::COUNT_TIME;
  static constexpr float FIRST_TIME_PER_POINT = 0.0035f, FIRST_COINS_DELAY = 0.65f;
  static constexpr float SECOND_TIME_PER_POINT = 0.002f, SECOND_COINS_DELAY = 0.8f;
  static constexpr float THIRD_TIME_PER_POINT = 0.002f, THIRD_COINS_DELAY = 1;
  // The most each row's kill bonus pays.
  static constexpr int FIRST_ROW_MOST = 100, SECOND_ROW_MOST = 100, THIRD_ROW_MOST = 25;

  static void Fields(engine::FieldList<WinScreen>& f) {
    f.Add("_animator", &WinScreen::_animator);
    f.Add("_rewardedButton", &WinScreen::_rewardedButton);
    f.Add("_moneyText", &WinScreen::_moneyText);
    f.Add("_firstPercentText", &WinScreen::_firstPercentText);
    f.Add("_firstCountText", &WinScreen::_firstCountText);
    f.Add("_firstMoneyParticle", &WinScreen::_firstMoneyParticle);
    f.Add("_firstGlow", &WinScreen::_firstGlow);
    f.Add("_secondPercentText", &WinScreen::_secondPercentText);
    f.Add("_secondCountText", &WinScreen::_secondCountText);
    f.Add("_secondMoneyParticle", &WinScreen::_secondMoneyParticle);
    f.Add("_secondGlow", &WinScreen::_secondGlow);
    f.Add("_thirdPercentText", &WinScreen::_thirdPercentText);
    f.Add("_thirdCountText", &WinScreen::_thirdCountText);
    f.Add("_thirdMoneyParticle", &WinScreen::_thirdMoneyParticle);
    f.Add("_thirdGlow", &WinScreen::_thirdGlow);
    UI::MonsterCardFields::Add(f);
  }

  void PlayAnim(int money) override;
  // Steps of the screen's timeline, in this order.
  void StartMoneyProgress();
  void StartFirstCounter();
  void EnableFirstGlow();
  void StartSecondCounter();
  void EnableSecondGlow();
  void StartThirdCounter();
  void EnableThirdGlow();
  void GiveCard();
  void ShowRewardedButton();
  // The continue button.
  void ClickNext();

  int ReachedMoney() const { return _reachedMoney; }

 private:
  friend struct UI::MonsterCardFields;

  engine::Handle<engine::Animator> _animator;
  engine::Handle<UI::RewardedButton> _rewardedButton;
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<engine::Text> _firstPercentText;
  engine::Handle<engine::Text> _firstCountText;
  engine::Handle<engine::ParticleSystem> _firstMoneyParticle;
  engine::Handle<engine::GameObject> _firstGlow;
  engine::Handle<engine::Text> _secondPercentText;
  engine::Handle<engine::Text> _secondCountText;
  engine::Handle<engine::ParticleSystem> _secondMoneyParticle;
  engine::Handle<engine::GameObject> _secondGlow;
  engine::Handle<engine::Text> _thirdPercentText;
  engine::Handle<engine::Text> _thirdCountText;
  engine::Handle<engine::ParticleSystem> _thirdMoneyParticle;
  engine::Handle<engine::GameObject> _thirdGlow;
  engine::Handle<engine::Image> _monsterImageCard;
  engine::Handle<engine::Text> _monsterNameCard;
  engine::Handle<engine::Image> _monsterCardsProgress;
  engine::Handle<engine::Text> _monsterCardsProgressText;
  engine::Handle<engine::Animator> _monsterUpgradeIcon;

  int _reachedMoney = 0;
  int _swatCount = 0, _swatPercent = 0;
  int _carsCount = 0, _carsPercent = 0;
  int _tanksCount = 0, _tanksPercent = 0;
  int _money = 0;
  int _swatMoney = 0, _carsMoney = 0, _tanksMoney = 0;
  const MonsterInfo* _monsterInfo = nullptr;  // the catalogue's entry, which lives for the run
};

}  // namespace TD::GameUI

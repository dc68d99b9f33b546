/*
 * Settles a won level in one go and then replays the result from stored numbers. PlayAnim reads
 * the kill counters, works out the bonuses, credits the wallet and fills the fields; the counter
 * and glow steps only display those fields, so they rely on PlayAnim having run first. PlayAnim
 * pays anew on each call, so it must run once per level.
 */
#include "game/tower_defence/screens/win_screen.h"

#include "engine/core/game_object.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/progress/monster_info.h"
#include "game/progress/td_info.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/tower_defence/progress_counter.h"
#include "game/ui/number_counter.h"

namespace TD::GameUI {

namespace {

// The coin effect of a row bursts once per coin of its bonus.
void SetCoinBursts(const engine::Handle<engine::ParticleSystem>& effect, int coins) {
  if (engine::ParticleSystem* particles = effect.Get()) particles->SetBurstCycleCount(0, coins);
}

// Progress is truncated, so only a full clear glows: 199 of 200 gives 99 and leaves the glow off.
void ShowGlow(const engine::Handle<engine::GameObject>& glow, int percent) {
  if (engine::GameObject* object = glow.Get()) object->SetActive(percent == 100);
}

}  // namespace

void WinScreen::PlayAnim(int money) {
  if (::Tutorial::FirstTDTutorial()) {
    ::Tutorial::CompleteFirstTDTutorial();
    Core::Tools::Saves::SaveManager::Save();
  }

  _monsterInfo = UI::PlayedMonster("The tower-defence win screen");
  // Without a played monster the card stays unfilled, and GiveCard later gives nothing.
  if (_monsterInfo) UI::MonsterCardFields::Of(*this).Show(*_monsterInfo);

  _money = money;
  _swatCount = ProgressCounter::GetCounterCount(ProgressCounter::SWAT);
  _swatPercent = ProgressCounter::GetCounterProgress(ProgressCounter::SWAT);
  // Swapping these reads back would also swap the caps of the two kinds, now 100 for the tanks and
  // 25 for the cars.
  _tanksCount = ProgressCounter::GetCounterCount(ProgressCounter::CARS);
  _tanksPercent = ProgressCounter::GetCounterProgress(ProgressCounter::CARS);
  _carsCount = ProgressCounter::GetCounterCount(ProgressCounter::TANKS);
  _carsPercent = ProgressCounter::GetCounterProgress(ProgressCounter::TANKS);

  _swatMoney = UI::KillBonus(_swatPercent, FIRST_ROW_MOST);
  _carsMoney = UI::KillBonus(_carsPercent, SECOND_ROW_MOST);
  _tanksMoney = UI::KillBonus(_tanksPercent, THIRD_ROW_MOST);
  // With 50 coins and bonuses of 100, 40 and 10 (first to third row), 200 is credited here, and
  // the rows then count the label on from 50, 150 and 190.
  _reachedMoney = _money + _tanksMoney + _swatMoney + _carsMoney;
  Wallet::AddMoney(_reachedMoney);

  // The stars that opened this level are spent, and the laboratory shows the next ones afresh.
  TDInfo::SetStars(0);
  TDInfo::SetShowedStars(0);

  SetCoinBursts(_firstMoneyParticle, _swatMoney);
  SetCoinBursts(_secondMoneyParticle, _carsMoney);
  SetCoinBursts(_thirdMoneyParticle, _tanksMoney);

  // Last, so the timeline finds the fields and coin bursts already set.
  GetGameObject().SetActive(true);
}

void WinScreen::StartMoneyProgress() { UI::CountLabel(_moneyText, 0, _money, MONEY_TIME); }

void WinScreen::StartFirstCounter() {
  // The duration grows with the percentage: 100 points at 0.0035 take 0.35, and 0 points take no
  // time.
  UI::CountKillRow(
      *this,
      {_firstCountText, _firstPercentText, _moneyText, _swatCount, _swatPercent, _money, _swatMoney,
       static_cast<float>(_swatPercent) * FIRST_TIME_PER_POINT, FIRST_COINS_DELAY});
}

void WinScreen::EnableFirstGlow() { ShowGlow(_firstGlow, _swatPercent); }

void WinScreen::StartSecondCounter() {
  UI::CountKillRow(*this,
                   {_secondCountText, _secondPercentText, _moneyText, _carsCount, _carsPercent,
                    _money + _swatMoney, _carsMoney,
                    static_cast<float>(_carsPercent) * SECOND_TIME_PER_POINT, SECOND_COINS_DELAY});
}

void WinScreen::EnableSecondGlow() { ShowGlow(_secondGlow, _carsPercent); }

void WinScreen::StartThirdCounter() {
  UI::CountKillRow(*this,
                   {_thirdCountText, _thirdPercentText, _moneyText, _tanksCount, _tanksPercent,
                    _money + _swatMoney + _carsMoney, _tanksMoney,
                    static_cast<float>(_tanksPercent) * THIRD_TIME_PER_POINT, THIRD_COINS_DELAY});
}

void WinScreen::EnableThirdGlow() { ShowGlow(_thirdGlow, _tanksPercent); }

void WinScreen::GiveCard() {
  // Plays even when there is no monster to give a card for.
  UI::PlayUiSound("Counter_percent 2 Reward");
  if (!_monsterInfo) return;
  _monsterInfo->AddCard();
  UI::MonsterCardFields::Of(*this).AnimateGivenCards(*this, *_monsterInfo);
}

void WinScreen::ShowRewardedButton() {
  // The offer is made on the whole credited sum, bonuses included, not on _money alone.
  UI::DoubledCoinsOffer{_animator, _rewardedButton, _moneyText}.Show(*this, _reachedMoney);
}

void WinScreen::ClickNext() { Core::SceneManagement::CustomSceneLoader::ActivateScene(); }

}  // namespace TD::GameUI

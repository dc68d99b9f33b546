/*
 * Credits a won level at once and then replays that credit as an animation. PlayAnim works out the
 * kill counts, bonuses and total, pays them in and only then activates the object. The later steps
 * read the fields it stored, so it has to run first. Separate steps walk the coin label upwards,
 * the next one starting from the sum where the last one stopped. The chest step repeats through
 * its own callback and finally picks the strongbox or the advert button.
 */
#include "game/ui/win_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/bound.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/city/level/level_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"
#include "game/progress/wallet.h"
#include "game/ui/number_counter.h"

namespace UI {

using Core::SceneManagement::CustomSceneLoader;
using Core::Tools::Saves::SaveManager;

// Call it once for a win: another call would pay the money, the level step and the star again.
void WinPanel::PlayAnim(float progress, int money) {
  CompleteFirstMixIfDue();

  _progress = progress;
  // The share of the level played: "current_level" moves on below, and the share with it.
  _chestShare = Game::LevelManager::ProgresForChest();
  _monsterInfo = PlayedMonster("The win panel");
  if (_monsterInfo) MonsterCardFields::Of(*this).Show(*_monsterInfo);

  _money = money;
  _kills = ReadKillCounts();
  _stickmensMoney = KillBonus(_kills.stickmenPercent);
  _goldStickmensMoney = KillBonus(_kills.goldStickmensPercent);
  // With 300 coins picked up and bonuses of 50 (stickmen) and 20 (gold), the wallet gets 370, and
  // the label later stops at 300, 350 and 370.
  _reachedMoney = _money + _goldStickmensMoney + _stickmensMoney;
  Wallet::AddMoney(_reachedMoney);

  SaveManager::SetInt(
      SaveKeys::CURRENT_LEVEL.name,
      SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, SaveKeys::CURRENT_LEVEL.defaultValue) + 1);
  // The key belongs to the scene that was played, whatever level number it stands for.
  SaveManager::SetInt(SaveKeys::LEVEL_STARS.For(GetGameObject().GetScene().Name()), STARS_FOR_WIN);
  SaveManager::Save();
  TDInfo::SetStars(TDInfo::Stars() + 1);

  GetGameObject().SetActive(true);
}

void WinPanel::StartMainProgress() {
  PlayUiSound("Counter_percent 2 (short)");
  engine::Image* bar = _progressImage.Get();
  if (!bar) return;
  // A progress of 0.3 against a chest share of 0.6 fills half the bar, 316.25 wide; past the share
  // the clamp holds it at full width.
  const float share = std::clamp(_progress / _chestShare, 0.0f, 1.0f);
  engine::RectTransform& rect = *bar->GetRectTransform();
  engine::tween::To([&rect] { return rect.SizeDelta(); },
                    [&rect](engine::Vector2 size) { rect.SetSizeDelta(size); },
                    engine::Vector2(share * BAR_WIDTH, BAR_HEIGHT), BAR_TIME)
      .SetTarget(rect);
}

void WinPanel::StartMoneyProgress() { CountLabel(_moneyText, 0, _money, MONEY_TIME); }

void WinPanel::StartFirstCounter() {
  const float time = static_cast<float>(_kills.stickmenPercent) * STICKMEN_TIME_PER_POINT;
  CountKillRow(*this,
               {_firstCountText, _firstPercentText, _moneyText, _kills.stickmenCount,
                _kills.stickmenPercent, _money, _stickmensMoney, time, STICKMEN_COINS_DELAY});
}

void WinPanel::EnableFirstGlow() {
  if (engine::GameObject* glow = _firstGlow.Get()) glow->SetActive(_kills.stickmenPercent == 100);
}

void WinPanel::StartSecondCounter() {
  const float time = static_cast<float>(_kills.goldStickmensPercent) * GOLD_TIME_PER_POINT;
  CountKillRow(*this, {_secondCountText, _secondPercentText, _moneyText, _kills.goldStickmensCount,
                       _kills.goldStickmensPercent, _money + _stickmensMoney, _goldStickmensMoney,
                       time, GOLD_COINS_DELAY});
}

void WinPanel::EnableSecondGlow() {
  if (engine::GameObject* glow = _secondGlow.Get())
    glow->SetActive(_kills.goldStickmensPercent == 100);
}

void WinPanel::GiveCard() {
  PlayUiSound("Counter_percent 2 Reward");
  if (!_monsterInfo) return;
  _monsterInfo->AddCard();
  MonsterCardFields::Of(*this).AnimateGivenCards(*this, *_monsterInfo);
}

// Opens one chest per pass and hands itself over as the callback. The count goes up before Show,
// so with two gold kills the third pass finds 2 >= 2 and moves on. A missing chest is logged and
// skipped, so the panel still reaches its last step.
void WinPanel::TryGiveGoldChests() {
  ChestPresentation* chest = _goldChest.Get();
  if (_givedChestCount >= _kills.goldStickmensCount || !chest) {
    if (!chest && _givedChestCount < _kills.goldStickmensCount)
      engine::Log::Error("The win panel has no gold chest to open");
    TryGiveSafeRewarded();
    return;
  }
  ++_givedChestCount;
  // Amounts match the prizes by position. Range leaves out its upper end, hence the + 1 for the
  // coins and the 3 for one or two cards.
  chest->Show(
      {ChestPrize::Money, ChestPrize::Card, ChestPrize::Random},
      {engine::Random::Range(CHEST_COINS_MIN, CHEST_COINS_MAX + 1), engine::Random::Range(1, 3), 1},
      engine::Bound(*this, &WinPanel::TryGiveGoldChests));
}

void WinPanel::TryGiveSafeRewarded() {
  Strongbox* safe = _safe.Get();
  if (_progress >= _chestShare && safe)
    safe->Play();
  else
    ShowRewardedButton();
}

// Moves the label only: neither _reachedMoney nor the wallet changes here.
void WinPanel::StartSafeCounter() {
  engine::tween::DelayedCall(SAFE_COUNTER_DELAY, engine::Bound(*this, [](WinPanel& panel) {
                               CountLabel(panel._moneyText, panel._reachedMoney,
                                          panel._reachedMoney + static_cast<int>(SAFE_BONUS),
                                          SAFE_COUNTER_TIME);
                             }));
}

void WinPanel::ShowRewardedButton() {
  DoubledCoinsOffer{_animator, _rewardedButton, _moneyText}.Show(*this, _reachedMoney);
}

void WinPanel::GoToNextLevel() {
  // The bar is looked up when the delay ends, and an empty handle is skipped then.
  engine::tween::DelayedCall(NEXT_LEVEL_DELAY, engine::Bound(*this, [](WinPanel& panel) {
                               if (LocationBar* bar = panel._locationBar.Get())
                                 bar->GoToNextLevel();
                             }));
}

void WinPanel::ClickNext() { CustomSceneLoader::ActivateScene(); }

}  // namespace UI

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
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/td_info.h"
#include "game/progress/wallet.h"
#include "game/ui/number_counter.h"

namespace UI {

using Core::SceneManagement::CustomSceneLoader;
using Core::Tools::Saves::SaveManager;

void WinPanel::PlayAnim(float progress, int money) {
  CompleteFirstMixIfDue();

  _progress = progress;
  // The share of the level played: "current_level" moves on below, and the share with it.
  _chestShare = Game::LevelManager::ProgresForChest();
  const auto& monsters = MonstersDB::Current().monsters();
  const int played = Core::Tools::BufferManager::Get<int>(BufferKeys::CURRENT_MONSTER.name);
  if (played >= 0 && played < static_cast<int>(monsters.size()))
    _monsterInfo = &monsters[static_cast<std::size_t>(played)];
  else
    engine::Log::Error(engine::Log::Cat("The win panel has no monster at catalogue position ",
                                        played, "; no card is given"));
  if (_monsterInfo) MonsterCardFields::Of(*this).Show(*_monsterInfo);

  _money = money;
  _kills = ReadKillCounts();
  _stickmensMoney = KillBonus(_kills.stickmenPercent);
  _goldStickmensMoney = KillBonus(_kills.goldStickmensPercent);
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
  CountLabel(_firstCountText, 0, _kills.stickmenCount, time);
  CountLabel(_firstPercentText, 0, _kills.stickmenPercent, time, true);
  engine::tween::DelayedCall(STICKMEN_COINS_DELAY, engine::Bound(*this, [time](WinPanel& panel) {
                               CountLabel(panel._moneyText, panel._money,
                                          panel._money + panel._stickmensMoney, time);
                             }));
}

void WinPanel::EnableFirstGlow() {
  if (engine::GameObject* glow = _firstGlow.Get()) glow->SetActive(_kills.stickmenPercent == 100);
}

void WinPanel::StartSecondCounter() {
  const float time = static_cast<float>(_kills.goldStickmensPercent) * GOLD_TIME_PER_POINT;
  CountLabel(_secondCountText, 0, _kills.goldStickmensCount, time);
  CountLabel(_secondPercentText, 0, _kills.goldStickmensPercent, time, true);
  engine::tween::DelayedCall(GOLD_COINS_DELAY, engine::Bound(*this, [time](WinPanel& panel) {
                               const int from = panel._money + panel._stickmensMoney;
                               CountLabel(panel._moneyText, from, from + panel._goldStickmensMoney,
                                          time);
                             }));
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

void WinPanel::TryGiveGoldChests() {
  ChestPresentation* chest = _goldChest.Get();
  if (_givedChestCount >= _kills.goldStickmensCount || !chest) {
    if (!chest && _givedChestCount < _kills.goldStickmensCount)
      engine::Log::Error("The win panel has no gold chest to open");
    TryGiveSafeRewarded();
    return;
  }
  ++_givedChestCount;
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

void WinPanel::StartSafeCounter() {
  engine::tween::DelayedCall(SAFE_COUNTER_DELAY, engine::Bound(*this, [](WinPanel& panel) {
                               CountLabel(panel._moneyText, panel._reachedMoney,
                                          panel._reachedMoney + static_cast<int>(SAFE_BONUS),
                                          SAFE_COUNTER_TIME);
                             }));
}

void WinPanel::ShowRewardedButton() {
  engine::Animator* animator = _animator.Get();
  RewardedButton* button = _rewardedButton.Get();
  if (button && Core::Services::RewardedAdService::IsRewardedReady()) {
    button->GetGameObject().SetActive(true);
    if (animator) animator->SetBool(IS_REWARDED_READY, true);
    button->Show(engine::Bound(*this, &WinPanel::OnDoubled),
                 engine::Bound(*this, &WinPanel::OnCanceled));
  }
  if (animator) animator->SetBool(ON_COMPLETE, true);
}

void WinPanel::OnDoubled() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(HIDE_REWARDED);
  Wallet::AddMoney(_reachedMoney);
  engine::Text* text = _moneyText.Get();
  if (!text) {
    CustomSceneLoader::ActivateScene();
    return;
  }
  engine::tween::CountText(*text, _reachedMoney, 2 * _reachedMoney, MONEY_TIME).OnComplete([] {
    CustomSceneLoader::ActivateScene();
  });
}

void WinPanel::OnCanceled() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(HIDE_REWARDED);
  CustomSceneLoader::ActivateScene();
}

void WinPanel::GoToNextLevel() {
  engine::tween::DelayedCall(NEXT_LEVEL_DELAY, engine::Bound(*this, [](WinPanel& panel) {
                               if (LocationBar* bar = panel._locationBar.Get())
                                 bar->GoToNextLevel();
                             }));
}

void WinPanel::ClickNext() { CustomSceneLoader::ActivateScene(); }

}  // namespace UI

/*
 * Credits a lost level's coins and plays back its numbers in timeline steps. PlayAnim stores the
 * money and kill counts that the later steps read, so it has to run before them.
 */
#include "game/ui/fail_panel.h"

#include "engine/core/game_object.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/progress/wallet.h"

namespace UI {

using Core::SceneManagement::CustomSceneLoader;

void FailPanel::PlayAnim(int money) {
  CompleteFirstMixIfDue();
  _money = money;
  _kills = ReadKillCounts();
  Wallet::AddMoney(_money);
  // Activated last, so that a timeline started by this finds _money and _kills already filled.
  GetGameObject().SetActive(true);
}

void FailPanel::StartMoneyProgress() { CountLabel(_moneyText, 0, _money, MONEY_TIME); }

void FailPanel::StartFirstCounter() {
  // Number and share use the same time and stop together: 80% takes 80 x 0.0035 = 0.28 s.
  const float time = static_cast<float>(_kills.stickmenPercent) * STICKMEN_TIME_PER_POINT;
  CountLabel(_firstCountText, 0, _kills.stickmenCount, time);
  CountLabel(_firstPercentText, 0, _kills.stickmenPercent, time, true);
}

void FailPanel::StartSecondCounter() {
  // The number over its own count of points, the share over its percentage.
  CountLabel(_secondCountText, 0, _kills.goldStickmensCount,
             static_cast<float>(_kills.goldStickmensCount) * GOLD_TIME_PER_POINT);
  CountLabel(_secondPercentText, 0, _kills.goldStickmensPercent,
             static_cast<float>(_kills.goldStickmensPercent) * GOLD_TIME_PER_POINT, true);
}

void FailPanel::ClickRetry() { CustomSceneLoader::ReloadCurrentScene(); }

void FailPanel::ClickNext() { CustomSceneLoader::ActivateScene(); }

}  // namespace UI

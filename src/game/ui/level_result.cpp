/*
 * Common steps of the levels' result panels. Kill counts are read from the progress bar, labels
 * are counted up by tweens, and the closing offer arms the ways out of a won level. Work that runs
 * later is bound to the owner component and carries copies of its data, so neither the row nor the
 * offer has to outlive the call that started it.
 */
#include "game/ui/level_result.h"

#include <algorithm>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/ui/progress_bar.h"

namespace UI {

KillCounts ReadKillCounts() {
  return {ProgressBar::GetCounterCount(ProgressBar::STICKMENS),
          ProgressBar::GetCounterProgress(ProgressBar::STICKMENS),
          ProgressBar::GetCounterCount(ProgressBar::GOLD_STICKMENS),
          ProgressBar::GetCounterProgress(ProgressBar::GOLD_STICKMENS)};
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
// KillBonus(0) gives 1, KillBonus(80, 50) gives 50 and KillBonus(80, 0) gives 1.
int KillBonus(int percent, int most) { return std::clamp(percent, 1, std::max(most, 1)); }

const MonsterInfo* PlayedMonster(const char* who) {
  const auto& monsters = MonstersDB::Current().monsters();
  const int played = Core::Tools::BufferManager::Get<int>(BufferKeys::CURRENT_MONSTER.name);
  // Both ends are checked because the stored position is used directly as an index; an empty
  // catalogue fails here too.
  if (played >= 0 && played < static_cast<int>(monsters.size()))
    return &monsters[static_cast<std::size_t>(played)];
  engine::Log::Error(engine::Log::Cat(who, " has no monster at catalogue position ", played,
                                      "; no card is given"));
  return nullptr;
}

void CompleteFirstMixIfDue() {
  if (!::Tutorial::FirstMixTutorial()) return;
  ::Tutorial::CompleteFirstMixTutorial();
  Core::Tools::Saves::SaveManager::Save();
}

void CountLabel(const engine::Handle<engine::Text>& label, int from, int to, float duration,
                bool percent) {
  engine::Text* text = label.Get();
  if (!text) return;
  if (percent)
    engine::tween::CountText(*text, from, to, duration,
                             [](int n) { return std::to_string(n) + "%"; });
  else
    engine::tween::CountText(*text, from, to, duration);
}

void CountKillRow(engine::Component& owner, const KillRowCount& row) {
  CountLabel(row.countText, 0, row.count, row.time);
  CountLabel(row.percentText, 0, row.percent, row.time, true);
  // The row is captured by value, since the caller's row may be gone when the delay ends. With
  // coinsFrom 120 and bonus 80 the label runs from 120 to 200.
  engine::tween::DelayedCall(row.coinsDelay, engine::Bound(owner, [row](engine::Component&) {
                               CountLabel(row.moneyText, row.coinsFrom, row.coinsFrom + row.bonus,
                                          row.time);
                             }));
}

namespace {

void HideRewarded(const engine::Handle<engine::Animator>& animator) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(DoubledCoinsOffer::HIDE_REWARDED);
}

}  // namespace

void DoubledCoinsOffer::Show(engine::Component& owner, int reachedMoney) const {
  using Core::SceneManagement::CustomSceneLoader;
  engine::Animator* a = animator.Get();
  RewardedButton* b = button.Get();
  // Needs both the button and a ready advert; with either missing nothing is armed and only
  // ON_COMPLETE is set.
  if (b && Core::Services::RewardedAdService::IsRewardedReady()) {
    b->GetGameObject().SetActive(true);
    if (a) a->SetBool(IS_REWARDED_READY, true);
    // The callbacks run after Show has returned, so they hold their own copy instead of this.
    const DoubledCoinsOffer offer = *this;
    b->Show(engine::Bound(owner,
                          [offer, reachedMoney](engine::Component&) {
                            HideRewarded(offer.animator);
                            // Paid before the count starts, so the coins do not depend on the
                            // animation finishing. This is the second payment only; the first is
                            // not made here.
                            Wallet::AddMoney(reachedMoney);
                            engine::Text* text = offer.moneyText.Get();
                            // The scene change hangs on the end of the count, so without a label
                            // to count it has to happen directly.
                            if (!text) {
                              CustomSceneLoader::ActivateScene();
                              return;
                            }
                            engine::tween::CountText(*text, reachedMoney, 2 * reachedMoney,
                                                     COUNT_TIME)
                                .OnComplete([] { CustomSceneLoader::ActivateScene(); });
                          }),
            engine::Bound(owner, [offer](engine::Component&) {
              HideRewarded(offer.animator);
              CustomSceneLoader::ActivateScene();
            }));
  }
  // Set after IS_REWARDED_READY, so the animator already has that flag when the panel completes.
  if (a) a->SetBool(ON_COMPLETE, true);
}

}  // namespace UI

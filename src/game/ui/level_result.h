#pragma once
// What the result panels of the levels share: the kill counts a city level reads from its
// progress bar, the kill bonus, the played monster, the first-mix tutorial that ends with the
// first level's result, a row of kills counted up with its coins, and the doubled-coins offer
// that ends a won level.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/core/services/rewarded_button.h"

class MonsterInfo;

namespace UI {

struct KillCounts {
  int stickmenCount = 0, stickmenPercent = 0;
  int goldStickmensCount = 0, goldStickmensPercent = 0;
};

// The "stickmens" and "gold_stickmens" counters of the live progress bar; all 0 without one.
KillCounts ReadKillCounts();

// Coins for a share of a kind killed: the percentage held to 1..most (100 unless a kind pays
// less), so that a run that killed none (or a level without that kind) still pays 1.
int KillBonus(int percent, int most = 100);

// The monster played in the level: the catalogue's entry at the run value "CurrentMonster", or
// nullptr (logged, naming `who`) when there is none there.
const MonsterInfo* PlayedMonster(const char* who);

// Completes the first-mix tutorial, and saves, when it is still due.
void CompleteFirstMixIfDue();

// Counts a label from `from` to `to` over `duration`; with percent each number is followed by "%".
void CountLabel(const engine::Handle<engine::Text>& label, int from, int to, float duration,
                bool percent = false);

// A row of a result panel counted up: its number from 0 to `count` and its share from 0 to
// `percent` (followed by "%"), both over `time`; `coinsDelay` later (unscaled) the coin label
// runs on from `coinsFrom` by `bonus` over the same time. The delayed part ends with owner.
struct KillRowCount {
  engine::Handle<engine::Text> countText, percentText, moneyText;
  int count = 0, percent = 0, coinsFrom = 0, bonus = 0;
  float time = 0, coinsDelay = 0;
};
void CountKillRow(engine::Component& owner, const KillRowCount& row);

// The offer that ends a won level's panel: with an advert ready the doubled-coins button shows
// and is armed and the animator's IS_REWARDED_READY is set; in every case ON_COMPLETE is set.
// The reward fires HIDE_REWARDED, pays reachedMoney a second time, counts the coin label on to
// twice that over COUNT_TIME and then goes to the preloaded laboratory; the cancel fires
// HIDE_REWARDED and goes there at once. Both end with owner.
struct DoubledCoinsOffer {
  static constexpr const char* IS_REWARDED_READY = "IsRewardedReady";
  static constexpr const char* ON_COMPLETE = "OnComplete";
  static constexpr const char* HIDE_REWARDED = "HideRewarded";
  static constexpr float COUNT_TIME = 0.35f;

  engine::Handle<engine::Animator> animator;
  engine::Handle<RewardedButton> button;
  engine::Handle<engine::Text> moneyText;

  void Show(engine::Component& owner, int reachedMoney) const;
};

// What a gold chest hands out, in the order given.
enum class ChestPrize { Money, Card, Random };

// The chest presentation of the shop and of the win panel: shows the chest, hands out the prizes
// in list order (prizesCount[i] of prizes[i]) and calls onComplete once when the chest closes.
class ChestPresentation : public engine::Component {
 public:
  virtual void Show(std::vector<ChestPrize> prizes, std::vector<int> prizesCount,
                    std::function<void()> onComplete) = 0;
};

// The strongbox of bonus cards the win panel opens at the chest share.
class Strongbox : public engine::Component {
 public:
  virtual void Play() = 0;
};

}  // namespace UI

#pragma once
// What the result panels of a city level share: the kill counts they read from the progress bar,
// the kill bonus, and the first-mix tutorial that ends with the first level's result.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace UI {

struct KillCounts {
  int stickmenCount = 0, stickmenPercent = 0;
  int goldStickmensCount = 0, goldStickmensPercent = 0;
};

// The "stickmens" and "gold_stickmens" counters of the live progress bar; all 0 without one.
KillCounts ReadKillCounts();

// Coins for a share of a kind of stickman killed: the percentage held to 1..100, so that a run
// that killed none (or a level without that kind) still pays 1.
int KillBonus(int percent);

// Completes the first-mix tutorial, and saves, when it is still due.
void CompleteFirstMixIfDue();

// Counts a label from `from` to `to` over `duration`; with percent each number is followed by "%".
void CountLabel(const engine::Handle<engine::Text>& label, int from, int to, float duration,
                bool percent = false);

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

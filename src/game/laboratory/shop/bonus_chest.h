#pragma once
// The chest presentation of the laboratory's free chest and of the win panel's gold chests: the
// chest appears, opens, and hands out its prizes one after another through BonusChestRewarded;
// after the last one it goes and calls back once. Its animation calls GivePrize when the lid opens
// and Close at the end of its "Hide".

#include <deque>
#include <functional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/laboratory/shop/bonus_chest_rewarded.h"
#include "game/ui/level_result.h"

namespace Labaratory::BonusChest {

class BonusChest : public UI::ChestPresentation {
 public:
  static constexpr const char* OPEN = "Open";
  static constexpr const char* HIDE = "Hide";

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<BonusChest>& f);

  BonusChest() = default;
  BonusChest(const BonusChest&) = delete;

  // prizesCount[i] of prizes[i]; lists of unequal length are cut to the shorter with an error. A
  // chest already on show refuses another (logged) and calls that one's onComplete at once.
  void Show(std::vector<UI::ChestPrize> prizes, std::vector<int> prizesCount,
            std::function<void()> onComplete) override;
  // Cues of its animation.
  void GivePrize();
  void Close();

  bool IsShowing() const { return _isShowing; }
  std::size_t PrizesLeft() const { return _prizes.size(); }

 private:
  void OnGivedPrize();
  // The chest's next step: its animation's trigger, or straight on without one.
  void Next(const char* trigger);

  engine::Handle<engine::Animator> _mainAnimator;
  engine::Handle<BonusChestRewarded> _rewarded;
  std::function<void()> _onComplete;
  std::deque<RewardedType> _prizes;
  std::deque<int> _prizesCount;
  bool _isShowing = false;
};

}  // namespace Labaratory::BonusChest

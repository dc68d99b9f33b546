#pragma once
// The card reveal every card reward goes through. Show puts the monster's card on the widget
// (its name, the cards towards its next upgrade as a fill and "{0}/{1}", the upgrade sign) and
// activates the widget, which starts its animation; the animation calls GiveCard, which adds the
// cards, plays "Counter_percent 2 Reward", fills the card on to the new share and runs the
// caller's onGivedCard at once. Close (its close control or animation) hides it.
//
// Cards shown are cards owed: closing the reveal, or showing another reward, before the animation
// has given them gives them at once, so that no reward the player earned is lost.

#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/card_reward.h"
#include "game/ui/monster_card.h"

namespace UI {

class RewardedCardAnimation : public CardReward {
 public:
  static constexpr const char* REWARD_SOUND = "Counter_percent 2 Reward";

  static void Fields(engine::FieldList<RewardedCardAnimation>& f) {
    MonsterCardFields::Add(f);
    f.Add("_animator", &RewardedCardAnimation::_animator);
  }

  void Show(const MonsterInfo& info, int count, std::function<void()> onGivedCard) override;
  // From the widget's animation.
  void GiveCard();
  void Close() override;

  // Whether the reveal is on screen.
  bool IsShowing() const override;
  const MonsterInfo* Monster() const { return _monsterInfo; }

 private:
  friend struct MonsterCardFields;

  // Adds the cards still owed and runs the callback; false when there were none.
  bool AddOwedCards();

  engine::Handle<engine::Image> _monsterImageCard;
  engine::Handle<engine::Text> _monsterNameCard;
  engine::Handle<engine::Image> _monsterCardsProgress;
  engine::Handle<engine::Text> _monsterCardsProgressText;
  engine::Handle<engine::Animator> _monsterUpgradeIcon;
  // The reveal's own animation, started again by every Show.
  engine::Handle<engine::Animator> _animator;

  const MonsterInfo* _monsterInfo = nullptr;  // the catalogue's entry, which lives for the run
  std::function<void()> _onGivedCard;
  int _count = 0;
  bool _owed = false;
};

}  // namespace UI

/*
 * Keeps a pending reward in _monsterInfo, _count, _onGivedCard and _owed, and settles it in
 * AddOwedCards, called by Show, GiveCard and Close alike. The _owed flag limits that to one
 * settling per Show.
 */
#include "game/ui/rewarded_card_animation.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/progress/monster_info.h"
#include "game/ui/number_counter.h"

namespace UI {

void RewardedCardAnimation::Show(const MonsterInfo& info, int count,
                                 std::function<void()> onGivedCard) {
  // Settles the previous reward before the fields below are overwritten; its callback runs inside
  // this call.
  AddOwedCards();
  if (count < 1) {
    engine::Log::Error(engine::Log::Cat("A card reveal of ", info.name, " was asked for ", count,
                                        " cards; it shows one"));
    count = 1;
  }
  _monsterInfo = &info;
  _count = count;
  _onGivedCard = std::move(onGivedCard);
  _owed = true;
  MonsterCardFields::Of(*this).Show(info);
  engine::GameObject& object = GetGameObject();
  if (object.ActiveSelf()) {
    // Shown again while on screen: the reveal starts over for the new card.
    if (engine::Animator* animator = _animator.Get()) animator->Rebind();
  } else {
    object.SetActive(true);
  }
}

bool RewardedCardAnimation::AddOwedCards() {
  if (!_owed || !_monsterInfo) return false;
  // Cleared before the callback runs, so that a Show or Close made from it does not add these
  // cards again.
  _owed = false;
  for (int i = 0; i < _count; ++i) _monsterInfo->AddCard();
  // Taken first: the callback may show the next reward on this very widget.
  std::function<void()> given = std::move(_onGivedCard);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  _onGivedCard = nullptr;
  if (given) given();
  return true;
}

void RewardedCardAnimation::GiveCard() {
  // Remembered because the callback run by AddOwedCards may call Show and replace _monsterInfo;
  // the fill is then skipped if another monster is on the card.
  const MonsterInfo* monster = _monsterInfo;
  PlayUiSound(REWARD_SOUND);
  if (!AddOwedCards()) return;
  if (monster == _monsterInfo) MonsterCardFields::Of(*this).AnimateGivenCards(*this, *monster);
}

void RewardedCardAnimation::Close() {
  AddOwedCards();
  GetGameObject().SetActive(false);
}

bool RewardedCardAnimation::IsShowing() const { return GetGameObject().ActiveInHierarchy(); }

}  // namespace UI

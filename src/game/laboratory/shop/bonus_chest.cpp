/*
 * Runs a queue of prizes through one chest, one prize at a time. Show fills two parallel queues,
 * types and counts, and GivePrize displays the front entry. OnGivedPrize removes that entry and
 * lets Next choose between opening again and hiding, until Close releases the chest and runs the
 * callback.
 */
#include "game/laboratory/shop/bonus_chest.h"

#include <algorithm>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Labaratory::BonusChest {

namespace {

RewardedType TypeOf(UI::ChestPrize prize) {
  switch (prize) {
    case UI::ChestPrize::Money:
      return RewardedType::Money;
    case UI::ChestPrize::Card:
      return RewardedType::Card;
    case UI::ChestPrize::Random:
      break;
  }
  // Random is also the answer for a value that matches no case.
  return RewardedType::Random;
}

}  // namespace

void BonusChest::Fields(engine::FieldList<BonusChest>& f) {
  f.Add("_mainAnimator", &BonusChest::_mainAnimator);
  f.Add("_rewarded", &BonusChest::_rewarded);
}

void BonusChest::Show(std::vector<UI::ChestPrize> prizes, std::vector<int> prizesCount,
                      std::function<void()> onComplete) {
  if (_isShowing) {
    engine::Log::Error("BonusChest: a chest is already on show; the new one is dropped");
    if (onComplete) onComplete();
    return;
  }
  if (prizes.size() != prizesCount.size())
    engine::Log::Error(engine::Log::Cat("BonusChest: ", prizes.size(), " prizes with ",
                                        prizesCount.size(), " counts; the extra ones are dropped"));
  const std::size_t n = std::min(prizes.size(), prizesCount.size());
  _prizes.clear();
  _prizesCount.clear();
  for (std::size_t i = 0; i < n; ++i) {
    _prizes.push_back(TypeOf(prizes[i]));
    _prizesCount.push_back(prizesCount[i]);
  }
  _onComplete = std::move(onComplete);
  // This must be set before GivePrize below: without an animator the whole chest can run through
  // to Close inside that call, and setting the flag afterwards would leave it stuck on.
  _isShowing = true;
  // Activating it starts its animation from the top: the chest comes in and opens.
  GetGameObject().SetActive(true);
  if (!_mainAnimator) {
    engine::Log::Error("BonusChest: no animation to open the chest; the prizes come at once");
    GivePrize();
  }
}

// Without an animator the trigger's name is ignored and the queue decides. The result is the same,
// as the callers pass HIDE only when the queue is empty.
void BonusChest::Next(const char* trigger) {
  if (engine::Animator* animator = _mainAnimator.Get())
    animator->SetTrigger(trigger);
  else if (_prizes.empty())
    Close();
  else
    GivePrize();
}

void BonusChest::GivePrize() {
  BonusChestRewarded* rewarded = _rewarded.Get();
  if (_prizes.empty() || !rewarded) {
    if (!_prizes.empty()) engine::Log::Error("BonusChest: no prize display; the chest closes");
    // The queues are emptied before Next, which without an animator would otherwise call GivePrize
    // again without end.
    _prizes.clear();
    _prizesCount.clear();
    Next(HIDE);
    return;
  }
  // The entry stays at the front while it is on show, so PrizesLeft still counts it.
  rewarded->Show(_prizes.front(), _prizesCount.front(),
                 engine::Bound(*this, &BonusChest::OnGivedPrize));
}

void BonusChest::OnGivedPrize() {
  if (!_prizes.empty()) {
    _prizes.pop_front();
    _prizesCount.pop_front();
  }
  // With three prizes, the first two calls leave 2 and 1 and open the chest again; the third
  // leaves 0 and hides it.
  Next(_prizes.empty() ? HIDE : OPEN);
}

void BonusChest::Close() {
  _isShowing = false;
  GetGameObject().SetActive(false);
  // By now _isShowing is off and the member is about to be cleared, so the callback may start
  // another chest at once.
  if (auto done = std::move(_onComplete)) {
    _onComplete = nullptr;
    done();
  }
}

}  // namespace Labaratory::BonusChest

/*
 * Turns taps on shop offers into monster cards, paid for with an advert or with gold.
 * OnPointerClick filters the tap and passes it to the offer's OnTap, and once the advert or
 * purchase succeeds the card goes out through GiveCards. _isBlocked ties the steps together: it is
 * set before the reward starts and cleared by the callback that runs after the cards are given.
 */
#include "game/laboratory/shop/card_offer.h"

#include "engine/core/bound.h"
#include "engine/core/log.h"
#include "game/core/device/extention.h"
#include "game/core/save/save_manager.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/monster_info.h"
#include "game/progress/monsters_db.h"
#include "game/progress/wallet.h"

namespace Labaratory::Shop {

using Core::Services::RewardedAdService;

void GiveCards(const engine::Handle<UI::CardReward>& reveal, const MonsterInfo& info, int count,
               std::function<void()> then) {
  // Saving comes before the continuation, so the cards are already stored when the offer is freed.
  // The lambda owns the continuation because the reveal may finish after GiveCards has returned.
  auto given = [then = std::move(then)] {
    Core::Tools::Saves::SaveManager::Save();
    if (then) then();
  };
  if (UI::CardReward* animation = reveal.Get()) {
    // The count is handed to the reveal and no cards are added here; adding them as well would
    // give them twice.
    animation->Show(info, count, given);
    return;
  }
  // No reveal in this scene: the cards are the reward, the show is not.
  for (int i = 0; i < count; ++i) info.AddCard();
  given();
}

void CardOffer::OnPointerClick(const engine::PointerEventData&) {
  if (_isBlocked || Core::Tools::Extention::IsPointerOverUIObject(this)) return;
  OnTap();
}

void CardOffer::GiveRandomCard() {
  const MonsterInfo* info = MonstersDB::Current().GetRandomMonster();
  if (!info) {
    engine::Log::Error("Shop: the catalogue has no monster to give a card of");
    // No reward will follow to clear the block, so without this the offer would ignore taps from
    // now on.
    Unblock();
    return;
  }
  GiveCards(_rewardedAnim, *info, 1, engine::Bound(*this, &CardOffer::Unblock));
}

// ---- a card for an advert ----

void FreeRewardedCard::Fields(engine::FieldList<FreeRewardedCard>& f) {
  f.Add("_rewardedAnim", &FreeRewardedCard::_rewardedAnim);
}

void FreeRewardedCard::OnTap() {
  // The offer is not blocked yet: that happens in OnRewarded, so an advert that ends without a
  // reward leaves nothing to undo.
  RewardedAdService::ShowRewarded(engine::Bound(*this, &FreeRewardedCard::OnRewarded));
}

void FreeRewardedCard::OnRewarded() {
  // GiveRandomCard clears this on both of its paths, with or without a monster.
  _isBlocked = true;
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  GiveRandomCard();
}

// ---- the special card for an advert ----

void FreeRewardedSpecialCard::Fields(engine::FieldList<FreeRewardedSpecialCard>& f) {
  f.Add("_rewardedAnim", &FreeRewardedSpecialCard::_rewardedAnim);
  f.Add("_frontSprite", &FreeRewardedSpecialCard::_frontSprite);
  f.Add("_bacSprite", &FreeRewardedSpecialCard::_bacSprite);
  f.Add("_cards", &FreeRewardedSpecialCard::_cards);
}

void FreeRewardedSpecialCard::Awake() { ResetCard(); }

void FreeRewardedSpecialCard::ResetCard() {
  _info = MonstersDB::Current().GetRandomMonster();
  // With an empty catalogue _info stays null, and OnTap then ignores the offer rather than showing
  // an advert for nothing.
  if (!_info) return;
  const int index = MonstersDB::Current().IndexOf(*_info);
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return;
  for (engine::Image* face : {_frontSprite.Get(), _bacSprite.Get()})
    if (face) face->SetSprite(_cards[static_cast<std::size_t>(index)]);
}

void FreeRewardedSpecialCard::OnTap() {
  if (!_info) return;
  RewardedAdService::ShowRewarded(engine::Bound(*this, &FreeRewardedSpecialCard::OnRewarded));
}

void FreeRewardedSpecialCard::OnRewarded() {
  if (!_info) return;
  _isBlocked = true;
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  // The monster given is the one on display, not a fresh draw.
  GiveCards(_rewardedAnim, *_info, 1, engine::Bound(*this, [](FreeRewardedSpecialCard& card) {
              // The next monster is drawn before the offer is unblocked, so a new tap always
              // applies to the card now shown.
              card.ResetCard();
              card.Unblock();
            }));
}

// ---- a card for gold ----

void CoinsRewardedCard::Fields(engine::FieldList<CoinsRewardedCard>& f) {
  f.Add("_rewardedAnim", &CoinsRewardedCard::_rewardedAnim);
}

void CoinsRewardedCard::OnTap() {
  // Unlike the advert offers, this one blocks before paying, so a second tap cannot start another
  // purchase while the first is undecided.
  _isBlocked = true;
  // Both outcomes free the offer: a successful purchase through GiveRandomCard once the card is
  // given, a refused one directly.
  Wallet::TryPurchase(PRICE, engine::Bound(*this, &CoinsRewardedCard::GiveRandomCard),
                      engine::Bound(*this, &CoinsRewardedCard::Unblock));
}

}  // namespace Labaratory::Shop

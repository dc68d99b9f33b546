#pragma once
// The card offers of the shop corner, each a tappable object: a card for a rewarded advert
// (FreeRewardedCard), the special card on show for an advert (FreeRewardedSpecialCard) and a card
// for 1000 gold (CoinsRewardedCard); TimeBonusComplect is the timed bonus. A tap that lands on the
// interface, or on an offer that is blocked while its reward runs, is ignored.
//
// Cards are handed out through the card reveal (UI::CardReward); without one in the scene they
// are added at once. Either way the document is saved when they have been given.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/ui/card_reward.h"

class MonsterInfo;

namespace Labaratory::Shop {

// Gives `count` cards of the monster, then runs `then` (may be empty).
void GiveCards(const engine::Handle<UI::CardReward>& reveal, const MonsterInfo& info, int count,
               std::function<void()> then);

class CardOffer : public engine::Component {
 public:
  bool IsBlocked() const { return _isBlocked; }

  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  // The tap on an offer that is free to take it.
  virtual void OnTap() = 0;
  // One card of a monster drawn for a reward; the offer is unblocked when it has been given.
  void GiveRandomCard();
  void Unblock() { _isBlocked = false; }

  engine::Handle<UI::CardReward> _rewardedAnim;
  bool _isBlocked = false;
};

class FreeRewardedCard : public CardOffer {
 public:
  static constexpr const char* PLACEMENT = "Shop Item Random Card RV";

  static void Fields(engine::FieldList<FreeRewardedCard>& f);

 protected:
  void OnTap() override;

 private:
  void OnRewarded();
};

class FreeRewardedSpecialCard : public CardOffer {
 public:
  static constexpr const char* PLACEMENT = "Shop Item Special Card RV";

  // Scene-set fields; `_cards` are the card pictures of the catalogue, in catalogue order.
  static void Fields(engine::FieldList<FreeRewardedSpecialCard>& f);

  // Puts a monster drawn at random on offer and shows its card on both faces.
  void ResetCard();
  const MonsterInfo* Info() const { return _info; }

  void Awake() override;

 protected:
  void OnTap() override;

 private:
  void OnRewarded();

  engine::Handle<engine::Image> _frontSprite, _bacSprite;
  std::vector<engine::SpritePtr> _cards;
  const MonsterInfo* _info = nullptr;
};

class CoinsRewardedCard : public CardOffer {
 public:
  static constexpr int PRICE = 1000;

  static void Fields(engine::FieldList<CoinsRewardedCard>& f);

 protected:
  void OnTap() override;
};

}  // namespace Labaratory::Shop

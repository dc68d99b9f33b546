#pragma once
// The advert offers of the laboratory: a tap on the offer's object (ignored when the touch is over
// an interface element) or a click of a button on the same object shows a rewarded advert; an
// earned reward records the advert event with the offer's placement, plays "Item Purchase2" and
// hands out the offer's prize. An advert closed early, or none ready, gives nothing.
//
// RewardedCard: one card of a monster drawn from the catalogue, shown through the card reveal
// (_animation, the scene's UI::CardReward). RewardedMoney: 1000 gold.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/card_reward.h"

namespace UI {

class RewardedOffer : public engine::Component {
 public:
  static constexpr const char* REWARD_SOUND = "Item Purchase2";

  // Shows the advert.
  void StartOffer();

  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  virtual const char* Placement() const = 0;
  virtual void GiveReward() = 0;

 private:
  void OnRewarded();

  engine::EventToken _buttonToken;
};

class RewardedCard : public RewardedOffer {
 public:
  static constexpr const char* PLACEMENT = "Get 1 card RV";

  static void Fields(engine::FieldList<RewardedCard>& f) {
    f.Add("_animation", &RewardedCard::_animation);
  }

 protected:
  const char* Placement() const override { return PLACEMENT; }
  void GiveReward() override;

 private:
  engine::Handle<CardReward> _animation;
};

class RewardedMoney : public RewardedOffer {
 public:
  static constexpr const char* PLACEMENT = "Get 1000 coins RV";
  static constexpr int REWARD = 1000;

 protected:
  const char* Placement() const override { return PLACEMENT; }
  void GiveReward() override;
};

}  // namespace UI

#include "game/ui/rewarded_offer.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/device/extention.h"
#include "game/core/save/save_manager.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/monsters_db.h"
#include "game/progress/wallet.h"
#include "game/ui/number_counter.h"

namespace UI {

void RewardedOffer::Start() {
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    _buttonToken = button->OnClick.Subscribe(engine::Bound(*this, &RewardedOffer::StartOffer));
}

void RewardedOffer::OnDestroy() {
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    button->OnClick.Unsubscribe(_buttonToken);
}

void RewardedOffer::OnPointerClick(const engine::PointerEventData&) {
  // A button on this object reports its own click; a tap through the interface is not for us.
  if (Core::Tools::Extention::IsPointerOverUIObject(this)) return;
  StartOffer();
}

void RewardedOffer::StartOffer() {
  // The advert may outlive the offer (a scene change while it shows).
  Core::Services::RewardedAdService::ShowRewarded(engine::Bound(*this, &RewardedOffer::OnRewarded));
}

void RewardedOffer::OnRewarded() {
  Core::Services::Analytics::AdvertEvent(Placement());
  PlayUiSound(REWARD_SOUND);
  GiveReward();
  // A reward the player watched an advert for must outlive a crash.
  Core::Tools::Saves::SaveManager::Save();
}

void RewardedCard::GiveReward() {
  const MonsterInfo* monster = MonstersDB::Current().GetRandomMonster();
  if (!monster) return;  // logged by the catalogue
  CardReward* reveal = _animation.Get();
  if (!reveal) {
    // The card is the player's all the same.
    engine::Log::Error("The free-card offer has no card reveal; the card is added unseen");
    monster->AddCard();
    return;
  }
  reveal->Show(*monster, 1, nullptr);
}

void RewardedMoney::GiveReward() { Wallet::AddMoney(REWARD); }

}  // namespace UI

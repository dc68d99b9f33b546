#include "game/laboratory/shop/time_bonus_complect.h"

#include "engine/core/bound.h"
#include "engine/tween/tweens.h"
#include "game/progress/wallet.h"

namespace Labaratory::Shop {

void TimeBonusComplect::Fields(engine::FieldList<TimeBonusComplect>& f) {
  f.Add("_timer", &TimeBonusComplect::_timer);
  f.Add("_rewardedAnim", &TimeBonusComplect::_rewardedAnim);
  f.Add("_isBlocked", &TimeBonusComplect::_isBlocked);
}

void TimeBonusComplect::Awake() {
  _offer.ComeAlive(*this, engine::Bound(*this, &TimeBonusComplect::UpdateState));
}

void TimeBonusComplect::OnDestroy() { _offer.Stop(); }

void TimeBonusComplect::Update() { UpdateState(); }

void TimeBonusComplect::UpdateState() { RefreshTimer(_timer.Get(), _offer.Remaining(), _shown); }

void TimeBonusComplect::OnTap() {
  if (!IsReady()) return;
  _isBlocked = true;
  Wallet::AddMoney(GOLD);
  // The next wait is stored (and saved) with the gold, before the card shows: leaving the game
  // in between cannot pay the bonus again.
  _offer.Wait(NEXT_WAIT);
  UpdateState();
  engine::tween::DelayedCall(CARD_DELAY, engine::Bound(*this, &TimeBonusComplect::GiveRandomCard));
}

}  // namespace Labaratory::Shop

#include "game/laboratory/shop/time_bonus_complect.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"

namespace Labaratory::Shop {

void TimeBonusComplect::Fields(engine::FieldList<TimeBonusComplect>& f) {
  f.Add("_timer", &TimeBonusComplect::_timer);
  f.Add("_rewardedAnim", &TimeBonusComplect::_rewardedAnim);
  f.Add("_isBlocked", &TimeBonusComplect::_isBlocked);
}

engine::Clock::TimePoint TimeBonusComplect::Now() const {
  return _clock ? _clock->UtcNow() : std::chrono::system_clock::now();
}

void TimeBonusComplect::Awake() {
  _clock = GetWorld() ? GetWorld()->Get<engine::Clock>() : nullptr;
  _moment.Load();
  if (::Tutorial::UpgradeTutorial()) {
    _tutorialToken = ::Tutorial::OnCompleteUpgradeTutorial.Subscribe(
        engine::Bound(*this, &TimeBonusComplect::OnUpgradeTutorialCompleted));
    GetGameObject().SetActive(false);
    return;
  }
  if (!_moment.Moment()) _moment.Set(engine::ClampedAdd(Now(), FIRST_WAIT));
  UpdateState();
}

void TimeBonusComplect::OnDestroy() {
  ::Tutorial::OnCompleteUpgradeTutorial.Unsubscribe(_tutorialToken);
}

void TimeBonusComplect::OnUpgradeTutorialCompleted() {
  ::Tutorial::OnCompleteUpgradeTutorial.Unsubscribe(_tutorialToken);
  GetGameObject().SetActive(true);
  _moment.Set(engine::ClampedAdd(Now(), FIRST_WAIT));
  UpdateState();
}

void TimeBonusComplect::Update() { UpdateState(); }

void TimeBonusComplect::UpdateState() {
  RefreshTimer(_timer.Get(), _moment.Remaining(Now()), _shown);
}

bool TimeBonusComplect::IsReady() { return _moment.Remaining(Now()).count() < 0; }

void TimeBonusComplect::OnTap() {
  if (!IsReady()) return;
  _isBlocked = true;
  Wallet::AddMoney(GOLD);
  // The next wait is stored (and saved) with the gold, before the card shows: leaving the game
  // in between cannot pay the bonus again.
  _moment.Set(engine::ClampedAdd(Now(), NEXT_WAIT));
  UpdateState();
  engine::tween::DelayedCall(CARD_DELAY, engine::Bound(*this, &TimeBonusComplect::GiveRandomCard));
}

}  // namespace Labaratory::Shop

#pragma once
// The timed bonus of the shop corner: 2000 gold and a card, ready 30 minutes after the upgrade
// tutorial (or the first visit after it) and then 15 minutes after each taking. It stays away
// while the upgrade tutorial is pending. Its timer reads the time left or "READY".

#include <chrono>

#include "engine/core/event.h"
#include "engine/device/clock.h"
#include "engine/ui/text.h"
#include "game/laboratory/shop/card_offer.h"
#include "game/laboratory/shop/timed_offer.h"
#include "game/progress/save_keys.h"

namespace Labaratory::Shop {

class TimeBonusComplect : public CardOffer {
 public:
  static constexpr int GOLD = 2000;
  static constexpr std::chrono::seconds FIRST_WAIT = std::chrono::minutes(30);
  static constexpr std::chrono::seconds NEXT_WAIT = std::chrono::minutes(15);
  static constexpr float CARD_DELAY = 0.25f;

  static void Fields(engine::FieldList<TimeBonusComplect>& f);

  TimeBonusComplect() = default;
  TimeBonusComplect(const TimeBonusComplect&) = delete;

  // The moment it is ready, stored as "TimeForUnlockTimeBonusComplect".
  const std::optional<engine::Clock::TimePoint>& TimeForUnlock() {
    return _offer.Moment().Moment();
  }
  void SetTimeForUnlock(engine::Clock::TimePoint moment) { _offer.Moment().Set(moment); }
  // Brings the timer up to date.
  void UpdateState();
  bool IsReady() { return _offer.IsReady(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnTap() override;

 private:
  engine::Handle<engine::Text> _timer;
  TimedOffer _offer{SaveKeys::TIME_FOR_UNLOCK_TIME_BONUS_COMPLECT.name, FIRST_WAIT, FIRST_WAIT};
  long long _shown = -2;
};

}  // namespace Labaratory::Shop

#pragma once
// The free bonus chest beside the mixer: ready 15 minutes after the upgrade tutorial (or the
// first visit after it) and 15 minutes after each opening. While ready the button pulses and its
// timer is empty; otherwise the timer reads the time left. It stays away while the upgrade
// tutorial is pending. Click (bound to the button) opens the chest with gold, cards and a prize
// drawn at random.

#include <chrono>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/device/clock.h"
#include "engine/ui/text.h"
#include "game/laboratory/shop/bonus_chest.h"
#include "game/laboratory/shop/timed_offer.h"
#include "game/progress/save_keys.h"

namespace Labaratory::MainComputer {
class Mixer;
}

namespace Labaratory::BonusChest {

class BonusChestButton : public engine::Component {
 public:
  static constexpr std::chrono::seconds WAIT = std::chrono::minutes(15);
  static constexpr int GOLD_MIN = 500, GOLD_MAX = 999;
  static constexpr int CARDS_MIN = 1, CARDS_MAX = 2;
  static constexpr float SCALE_TIME = 0.25f;

  static void Fields(engine::FieldList<BonusChestButton>& f);

  BonusChestButton() = default;
  BonusChestButton(const BonusChestButton&) = delete;

  // The moment the chest is ready, stored as "TimeForUnlockChest".
  const std::optional<engine::Clock::TimePoint>& TimeForUnlock() {
    return _offer.Moment().Moment();
  }
  void SetTimeForUnlock(engine::Clock::TimePoint moment) { _offer.Moment().Set(moment); }
  void UpdateState();
  bool IsReady() { return _offer.IsReady(); }
  void Click();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnChestClosed();

  engine::Handle<engine::Animator> _pulseAnim;
  engine::Handle<engine::Text> _timer;
  // What the timer stands on; away while the chest is ready (optional).
  engine::Handle<engine::GameObject> _timerPanel;
  engine::Handle<BonusChest> _chest;
  engine::Handle<MainComputer::Mixer> _mixer;

  Shop::TimedOffer _offer{SaveKeys::TIME_FOR_UNLOCK_CHEST.name, WAIT, WAIT};
  long long _shown = -2;
};

}  // namespace Labaratory::BonusChest

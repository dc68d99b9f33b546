/*
 * Holds an offer back until the upgrade tutorial is done, then starts its first wait, taking the
 * time from the world's clock.
 */
#include "game/laboratory/shop/timed_offer.h"

#include "engine/core/bound.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/progress/tutorial.h"

namespace Labaratory::Shop {

engine::Clock::TimePoint TimedOffer::Now() const {
  // Before ComeAlive, or in a world without a clock, the system clock stands in.
  return _clock ? _clock->UtcNow() : std::chrono::system_clock::now();
}

void TimedOffer::ComeAlive(engine::Component& offer, std::function<void()> shown) {
  _clock = offer.GetWorld() ? offer.GetWorld()->Get<engine::Clock>() : nullptr;
  _moment.Load();
  if (::Tutorial::UpgradeTutorial()) {
    // The offer owns this object: while the offer lives, so does `this`.
    _tutorialToken = ::Tutorial::OnCompleteUpgradeTutorial.Subscribe(
        engine::Bound(offer, [this, shown](engine::Component& owner) {
          Stop();
          owner.GetGameObject().SetActive(true);
          // Set before `shown` runs, so that callback already finds a moment.
          Wait(_firstWait);
          if (shown) shown();
        }));
    offer.GetGameObject().SetActive(false);
    return;
  }
  // A stored moment is kept, so a wait begun on an earlier visit runs on.
  if (!_moment.Moment()) Wait(_firstWait);
  if (shown) shown();
}

void TimedOffer::Stop() { ::Tutorial::OnCompleteUpgradeTutorial.Unsubscribe(_tutorialToken); }

}  // namespace Labaratory::Shop

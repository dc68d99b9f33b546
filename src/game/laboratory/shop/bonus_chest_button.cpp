/*
 * Drives the free chest's button between a pulsing ready look and a countdown. UpdateState runs
 * each frame, reads the time left from _offer and changes the look only where it differs. Click
 * starts the next wait, hides the mixer's interface and opens the chest; OnChestClosed brings the
 * interface back.
 */
#include "game/laboratory/shop/bonus_chest_button.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "game/laboratory/mixer/mixer.h"

namespace Labaratory::BonusChest {

void BonusChestButton::Fields(engine::FieldList<BonusChestButton>& f) {
  f.Add("_pulseAnim", &BonusChestButton::_pulseAnim);
  f.Add("_timer", &BonusChestButton::_timer);
  f.Add("_timerPanel", &BonusChestButton::_timerPanel);
  f.Add("_chest", &BonusChestButton::_chest);
  f.Add("_mixer", &BonusChestButton::_mixer);
}

void BonusChestButton::Awake() {
  _offer.ComeAlive(*this, engine::Bound(*this, &BonusChestButton::UpdateState));
}

void BonusChestButton::OnDestroy() { _offer.Stop(); }

void BonusChestButton::Update() { UpdateState(); }

void BonusChestButton::UpdateState() {
  const std::chrono::nanoseconds remaining = _offer.Remaining();
  engine::Animator* pulse = _pulseAnim.Get();
  // Only a negative remainder means ready; exactly zero still counts as waiting.
  if (remaining.count() < 0) {
    if (pulse && !pulse->IsEnabled()) pulse->SetEnabled(true);
    // _shown is -1 once the ready look is applied. It starts at -2, so the first ready pass also
    // clears the text and hides the panel.
    if (_shown != -1) {
      _shown = -1;
      if (engine::Text* timer = _timer.Get()) timer->SetText("");
      if (_timerPanel) _timerPanel->SetActive(false);
    }
    return;
  }
  // An enabled pulse marks the change from ready to waiting, so the tween starts once and not
  // every frame. It returns the button to full size from wherever the pulse stopped.
  if (pulse && pulse->IsEnabled()) {
    pulse->SetEnabled(false);
    engine::tween::Scale(GetTransform(), 1.0f, SCALE_TIME);
  }
  if (_shown == -1 && _timerPanel) _timerPanel->SetActive(true);
  Shop::RefreshTimer(_timer.Get(), remaining, _shown);
}

void BonusChestButton::Click() {
  BonusChest* chest = _chest.Get();
  // A chest on show is refused here because its Show would drop the prizes after the new wait had
  // already been stored.
  if (!IsReady() || !chest || chest->IsShowing()) return;
  if (MainComputer::Mixer* mixer = _mixer.Get()) mixer->HideUI();
  // The next wait is stored (and saved) as the chest opens: leaving the game while it shows
  // cannot give it again.
  _offer.Wait(WAIT);
  // The + 1 makes the maximum reachable, so gold runs from 500 to 999. The last count, 1, is a
  // placeholder: the prize display draws its own for Random.
  chest->Show({UI::ChestPrize::Money, UI::ChestPrize::Card, UI::ChestPrize::Random},
              {engine::Random::Range(GOLD_MIN, GOLD_MAX + 1),
               engine::Random::Range(CARDS_MIN, CARDS_MAX + 1), 1},
              engine::Bound(*this, &BonusChestButton::OnChestClosed));
  UpdateState();
}

void BonusChestButton::OnChestClosed() {
  if (MainComputer::Mixer* mixer = _mixer.Get()) mixer->ShowUI();
}

}  // namespace Labaratory::BonusChest

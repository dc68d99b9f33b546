/*
 * Runs the offer to unlock a level, from the lock button's tap to the closing slide. The tap finds
 * its level and the panel, TryUnlock remembers the level and stops the map's scrolling, and Buy
 * and Rewarded both end in UnlockAndClose once paid for. _open tells a live offer from one sliding
 * away and guards the callbacks that come back later.
 */
#include "game/map/unlock_level_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/map/camera_moving.h"
#include "game/map/level_buton.h"
#include "game/progress/wallet.h"

namespace Map {

void UnlockLevelPanel::Fields(engine::FieldList<UnlockLevelPanel>& f) {
  f.Add("_panel", &UnlockLevelPanel::_panel);
  f.Add("_fade", &UnlockLevelPanel::_fade);
  f.Add("_price", &UnlockLevelPanel::_price);
  f.Add("_cameraMoving", &UnlockLevelPanel::_cameraMoving);
}

LevelButon* UnlockLevelPanel::Level() const { return _levelButon.Get(); }

void UnlockLevelPanel::TryUnlock(LevelButon& level) {
  _levelButon = &level;
  _open = true;
  if (engine::Text* price = _price.Get()) price->SetText(std::to_string(level.Price()));
  // A closing still under way is stopped first, so its tweens do not pull against the opening
  // ones.
  _fadeTween.Kill();
  _slideTween.Kill();
  if (engine::Image* fade = _fade.Get()) {
    fade->GetGameObject().SetActive(true);
    _fadeTween = engine::tween::Fade(*fade, FADE_ALPHA, FADE_TIME);
  }
  if (engine::RectTransform* panel = _panel.Get())
    _slideTween = engine::tween::AnchorPosY(*panel, ON, SLIDE_TIME).From(ABOVE);
  SetScrolling(false);
}

void UnlockLevelPanel::Buy() {
  LevelButon* level = _levelButon.Get();
  if (!_open || !level) return;
  // The callback holds a handle, since the panel may be destroyed before the purchase reports
  // back.
  engine::Handle<UnlockLevelPanel> self(this);
  Wallet::TryPurchase(level->Price(),
                      [self] {
                        if (self) self->UnlockAndClose();
                      },
                      {});
}

void UnlockLevelPanel::Rewarded() {
  if (!_open || !_levelButon) return;
  engine::Handle<UnlockLevelPanel> self(this);
  Core::Services::RewardedAdService::ShowRewarded([self] {
    if (self) self->UnlockAndClose();
  });
}

void UnlockLevelPanel::UnlockAndClose() {
  LevelButon* level = _levelButon.Get();
  // A result that arrives after closing does nothing, and neither does a second one, as Close
  // clears _open.
  if (!_open || !level) return;
  level->UnlockLevel();
  Close();
}

void UnlockLevelPanel::Close() {
  // Cleared at once rather than when the slide ends, so taps during the slide neither buy nor
  // start an advert.
  _open = false;
  _fadeTween.Kill();
  _slideTween.Kill();
  engine::Handle<UnlockLevelPanel> self(this);
  if (engine::Image* fade = _fade.Get()) _fadeTween = engine::tween::Fade(*fade, 0, FADE_TIME);
  auto closed = [self] {
    UnlockLevelPanel* panel = self.Get();
    // If an offer is open again by now, the scrolling stays off and the fade stays shown for it.
    if (!panel || panel->_open) return;
    panel->SetScrolling(true);
    if (engine::Image* fade = panel->_fade.Get()) fade->GetGameObject().SetActive(false);
  };
  // Scrolling returns only when the panel has slid out; with no panel to slide, the closing steps
  // run straight away.
  if (engine::RectTransform* panel = _panel.Get())
    _slideTween = engine::tween::AnchorPosY(*panel, BELOW, SLIDE_TIME).OnComplete(closed);
  else
    closed();
}

void UnlockLevelPanel::SetScrolling(bool enabled) {
  if (CameraMoving* scrolling = _cameraMoving.Get()) scrolling->SetEnabled(enabled);
}

void UnlockLevelPanel::OnDestroy() {
  _fadeTween.Kill();
  _slideTween.Kill();
}

void UnlockLevelButton::TryUnlock() {
  LevelButon* level = GetComponentInParent<LevelButon>();
  UnlockLevelPanel* panel =
      GetWorld() ? GetWorld()->FindObjectOfType<UnlockLevelPanel>(true) : nullptr;
  if (!level || !panel) {
    engine::Log::Error("UnlockLevelButton: no level or no unlock panel to offer it on");
    return;
  }
  panel->TryUnlock(*level);
}

}  // namespace Map

/*
 * Stateless tween helpers: the caller passes handles to its own objects, and those that are empty
 * are skipped. SlideIn and SlideOut still run their callback when there is no panel, so the
 * caller's flow goes on. The slide starts from the panel's current height, so a caller puts it at
 * ABOVE before SlideIn.
 */
#include "game/ui/sliding_offer.h"

#include <utility>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"

namespace UI {

using engine::tween::AnchorPosY;
using engine::tween::Fade;

void SlidingOffer::HideGameUi(engine::Component& owner,
                              const engine::Handle<engine::CanvasGroup>& gameUI,
                              const engine::Handle<engine::FloatingJoystick>& joystick) {
  engine::CanvasGroup* group = gameUI.Get();
  if (!group) return;
  // The joystick's handle is captured by value and resolved only when the fade ends, as the stick
  // may be gone by then.
  Fade(*group, 0, FADE_TIME).OnComplete(engine::Bound(owner, [joystick](engine::Component&) {
    if (engine::FloatingJoystick* stick = joystick.Get()) stick->Release();
  }));
}

void SlidingOffer::ShowGameUi(const engine::Handle<engine::CanvasGroup>& gameUI) {
  engine::CanvasGroup* group = gameUI.Get();
  if (!group) return;
  // Activated first, because a fade alone would not show an object that was switched off.
  group->GetGameObject().SetActive(true);
  Fade(*group, 1, FADE_TIME);
}

void SlidingOffer::SlideIn(const engine::Handle<engine::Image>& fade,
                           const engine::Handle<engine::RectTransform>& panel,
                           std::function<void()> then) {
  if (engine::Image* veil = fade.Get()) Fade(*veil, FADE_ALPHA, FADE_TIME);
  engine::RectTransform* rect = panel.Get();
  if (!rect) {
    if (then) then();
    return;
  }
  auto slide = AnchorPosY(*rect, SHOWN, SLIDE_TIME);
  if (then) slide.OnComplete(std::move(then));
}

// Unlike in SlideIn, then must not be empty: without a panel it is called unchecked, and an empty
// std::function throws.
void SlidingOffer::SlideOut(const engine::Handle<engine::Image>& fade,
                            const engine::Handle<engine::RectTransform>& panel,
                            std::function<void()> then) {
  if (engine::Image* veil = fade.Get()) Fade(*veil, 0, FADE_TIME);
  engine::RectTransform* rect = panel.Get();
  if (!rect) {
    then();
    return;
  }
  // Stops a SlideIn still under way; otherwise two tweens would pull the panel's height towards 0
  // and -2000 at the same time.
  engine::tween::Kill(*rect);
  AnchorPosY(*rect, BELOW, SLIDE_TIME).OnComplete(std::move(then));
}

void SlidingOffer::HideNoThanks(const engine::Handle<engine::CanvasGroup>& noThanks) {
  if (engine::CanvasGroup* group = noThanks.Get()) {
    group->GetGameObject().SetActive(false);
    // Clear again, so that the next ShowNoThanks fades in from 0 rather than from an earlier
    // showing's alpha.
    group->SetAlpha(0);
  }
}

void SlidingOffer::ShowNoThanks(const engine::Handle<engine::CanvasGroup>& noThanks) {
  if (engine::CanvasGroup* group = noThanks.Get()) {
    group->GetGameObject().SetActive(true);
    Fade(*group, 1, FADE_TIME);
  }
}

}  // namespace UI

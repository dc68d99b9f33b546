#pragma once
// What the offers that slide in over a stopped level share (the city's extra-time offer and the
// tower defence's retry): the level's interface fades away and lets go of the joystick, a veil
// darkens the level, the panel slides down onto the screen from above it and, once the player has
// chosen, on below it while the veil clears; a refuse button that is held back and fades in.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace UI {

struct SlidingOffer {
  // Anchored heights of the sliding panel: above the screen, on it, below it.
  static constexpr float ABOVE = 2000, SHOWN = 0, BELOW = -2000;
  static constexpr float FADE_ALPHA = 0.75f;
  static constexpr float FADE_TIME = 0.5f;
  static constexpr float SLIDE_TIME = 0.75f;

  // Fades the level's interface out and then releases the joystick, as if the finger was lifted,
  // so that the monster stops. The release ends with owner.
  static void HideGameUi(engine::Component& owner,
                         const engine::Handle<engine::CanvasGroup>& gameUI,
                         const engine::Handle<engine::FloatingJoystick>& joystick);
  // Brings the level's interface back and fades it in.
  static void ShowGameUi(const engine::Handle<engine::CanvasGroup>& gameUI);
  // Darkens the veil and slides the panel onto the screen; then runs (may be empty) once the
  // panel is there, or at once without a panel.
  static void SlideIn(const engine::Handle<engine::Image>& fade,
                      const engine::Handle<engine::RectTransform>& panel,
                      std::function<void()> then = {});
  // Clears the veil and slides the panel on below the screen; then runs once it is gone, or at
  // once without a panel.
  static void SlideOut(const engine::Handle<engine::Image>& fade,
                       const engine::Handle<engine::RectTransform>& panel,
                       std::function<void()> then);
  // The refuse button held back: hidden and clear.
  static void HideNoThanks(const engine::Handle<engine::CanvasGroup>& noThanks);
  // The refuse button shown and faded in.
  static void ShowNoThanks(const engine::Handle<engine::CanvasGroup>& noThanks);
};

}  // namespace UI

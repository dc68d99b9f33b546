#pragma once
// The laboratory's interface: the read-outs and buttons round the edges of the screen that a mix
// slides away, the machine's mix and clear controls, the new-mix offer, the monster-name banner,
// the tutorial dialog and the new-ingredient panel.

#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Scenes::Lab {

struct Interface {
  // Shown places (anchored positions) the laboratory puts its controls at.
  static constexpr float SETTINGS_X = 30, SETTINGS_Y = -175;
  static constexpr float COINS_Y = -30, PROGRESS_Y = -20, TD_STARS_Y = -210;
  static constexpr float BONUS_CHEST_X = -95, DAILY_X = -30, SHOP_Y = 10;
  static constexpr float CLOSE_SHOP_HIDDEN_X = 200;

  engine::Handle<engine::RectTransform> settingButton, coinsPanel, shopButton, closeShopButton,
      progressBar, tdStars, bonusChest, collectionsButton, dailyRewardedButton;
  engine::Handle<engine::Text> coins;
  std::array<engine::Handle<engine::GameObject>, 3> starsOn;

  engine::Handle<engine::Button> settingsButton, mixButton, clearButton, collectionButton;
  // The collection button's upgrade marker ("IsAvailable") and its guide.
  engine::Handle<engine::Animator> collectionPopup;
  engine::Handle<engine::CanvasGroup> collectionDialog;
  engine::Handle<engine::GameObject> collectionFinger;
  engine::Handle<engine::Animator> mixControl, clearControl;

  engine::Handle<engine::GameObject> newMix;
  engine::Handle<engine::Animator> newMixPulse;
  engine::Handle<engine::Image> newMixIcon;
  engine::Handle<engine::Button> newMixButton;

  engine::Handle<engine::Animator> banner;
  engine::Handle<engine::Text> bannerText;
  // The banner of a failed mix.
  engine::Handle<engine::Animator> failBanner;

  engine::Handle<engine::CanvasGroup> dialog;
  engine::Handle<engine::GameObject> block, firstMixText, newMixText, mixFinger;

  engine::Handle<engine::GameObject> presentation;
  engine::Handle<engine::Text> presentationName;
  engine::Handle<engine::Animator> presentationAnimator;
  engine::Handle<engine::Button> presentationClose;
};

// A canvas drawn with the camera's picture, over the canvases of lower order.
engine::Canvas& CameraCanvas(engine::Scene& scene, const std::string& name, engine::Camera& camera,
                             int order);

// Builds the interface on canvases drawn with the camera's picture (so that the new-ingredient
// copy, drawn by the interface camera, comes out on top).
Interface BuildInterface(engine::Scene& scene, engine::Camera& camera);

}  // namespace Scenes::Lab

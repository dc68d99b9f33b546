#pragma once
// The shop corner's two buttons. OpenIngradientsButton (the shop button) puts the laboratory's
// side buttons aside, hides the mixer's controls and swings the camera to the shop corner, where
// CloseIngradientsButton (the back button) comes in; the back button swings the camera back and
// the shop button brings everything again. The shop button's marker ("IsAvailable") shows while
// the featured ingredient is not yet the player's and the balance pays for it.
//
// A tap while the camera is still swinging takes over from where it is: each move kills the one
// before it.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Labaratory {
class CollectionOpenButton;
class NewMix;
namespace MainComputer {
class Ingradient;
class Mixer;
}  // namespace MainComputer
}  // namespace Labaratory

namespace UI {
class IngradientsTip;
}

namespace Labaratory::Shop {

class CloseIngradientsButton;

class OpenIngradientsButton : public engine::Component {
 public:
  static constexpr const char* IS_AVAILABLE = "IsAvailable";
  static constexpr float ASIDE_TIME = 0.35f;
  static constexpr float BUTTON_TIME = 0.25f;
  static constexpr float CAMERA_TIME = 0.5f;
  static constexpr float BONUS_CHEST_ASIDE_X = 95, DAILY_ASIDE_X = 200, AWAY_X = -200;
  static constexpr float BONUS_CHEST_X = -95, DAILY_X = -30, SHOWN_X = 0;
  static constexpr engine::Vector3 SHOP_CAMERA_POSITION{0.0f, 1.17f, -2.5f};
  static constexpr engine::Vector3 SHOP_CAMERA_ROTATION{10.0f, -62.3f, 0.0f};

  static void Fields(engine::FieldList<OpenIngradientsButton>& f);

  OpenIngradientsButton() = default;
  OpenIngradientsButton(const OpenIngradientsButton&) = delete;

  // The button's tap: opens the shop.
  void Click();
  // Brings the laboratory's buttons back (the end of closing the shop).
  void ShowButton();
  bool IsShowed() const { return _isShowed; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SwingToShop();
  void RefreshPopup(int balance);

  engine::Handle<engine::RectTransform> _current, _bonusChest, _dailyRewardedButton;
  engine::Handle<engine::Animator> _popup;
  engine::Handle<CollectionOpenButton> _collectionsButton;
  engine::Handle<CloseIngradientsButton> _backButton;
  engine::Handle<NewMix> _newMix;
  engine::Handle<engine::GameObject> _camera;
  engine::Handle<MainComputer::Mixer> _mixer;
  engine::Handle<MainComputer::Ingradient> _featured;
  bool _isShowed = true;

  // Where the daily button stood when the shop opened: it may be away (below its level).
  float _dailyRestX = DAILY_X;
  engine::Tween _swing;
  engine::EventToken _moneyToken;
  // The marker's animator starts afresh when it is enabled, after this button: it is set on the
  // first frame instead.
  bool _refreshPopup = false;
};

class CloseIngradientsButton : public engine::Component {
 public:
  static constexpr float HIDDEN_X = 200, SHOWN_X = 0;
  static constexpr float BUTTON_TIME = 0.25f;
  static constexpr float CAMERA_TIME = 0.5f;
  static constexpr engine::Vector3 CAMERA_POSITION{0.0f, 2.0f, -4.16f};
  static constexpr engine::Vector3 CAMERA_ROTATION{22.0f, 0.0f, 0.0f};

  static void Fields(engine::FieldList<CloseIngradientsButton>& f);

  CloseIngradientsButton() = default;
  CloseIngradientsButton(const CloseIngradientsButton&) = delete;

  // Slides the back button in (the shop is open).
  void ShowButton();
  // The button's tap: closes the shop.
  void Click();
  bool IsOpen() const { return _isOpen; }

 private:
  friend class OpenIngradientsButton;

  engine::Handle<engine::RectTransform> _current;
  engine::Handle<OpenIngradientsButton> _shopButton;
  // The shelf's hint, put away with the shop.
  engine::Handle<UI::IngradientsTip> _ingradientsTip;
  engine::Handle<engine::GameObject> _camera;
  engine::Handle<MainComputer::Mixer> _mixer;
  bool _isOpen = false;
  // The shop has hidden the mixer's controls and not yet shown them again.
  bool _hidMixer = false;
};

}  // namespace Labaratory::Shop

/*
 * A tap on either button slides it away, and the end of that slide brings in the other, while the
 * camera turns alongside. The shop button first sends the side buttons off and waits ASIDE_TIME
 * before SwingToShop moves anything else. `_isShowed` and `_isOpen` change before the tweens
 * start, so a repeated tap is ignored and a late callback can tell that the state has moved on.
 * `_hidMixer`, kept on the back button, pairs the mixer's HideUI with one ShowUI. The money event
 * keeps the marker current while the shop button is on show.
 */
#include "game/laboratory/shop/ingradients_buttons.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/laboratory/new_mix.h"
#include "game/progress/wallet.h"
#include "game/ui/message_writer.h"

namespace Labaratory::Shop {

namespace {

engine::ValueTween<float> SlideX(engine::RectTransform& rect, float x, float time) {
  // Ends the slide already running on this rect, so that two tweens do not pull its x towards
  // different ends.
  engine::tween::Kill(rect);
  return engine::tween::AnchorPosX(rect, x, time);
}

void SlideX(const engine::Handle<engine::RectTransform>& rect, float x, float time) {
  if (rect) SlideX(*rect, x, time);
}

// Moves the camera to a pose, easing in and out; `then` runs when it has turned.
void Swing(const engine::Handle<engine::GameObject>& camera, const engine::Vector3& position,
           const engine::Vector3& rotation, float time, std::function<void()> then = {}) {
  // With no camera `then` still runs, at once: closing the shop relies on it to bring the mixer's
  // controls back.
  if (!camera) {
    if (then) then();
    return;
  }
  engine::Transform& t = camera->GetTransform();
  engine::tween::Kill(t);
  engine::tween::LocalMove(t, position, time).SetEase(engine::Ease::InOutSine);
  auto turn = engine::tween::LocalRotate(t, rotation, time).SetEase(engine::Ease::InOutSine);
  // Move and turn take the same time, so the end of the turn stands for the end of the whole
  // swing.
  if (then) turn.OnComplete(std::move(then));
}

}  // namespace

// ---- the shop button ----

void OpenIngradientsButton::Fields(engine::FieldList<OpenIngradientsButton>& f) {
  f.Add("_current", &OpenIngradientsButton::_current);
  f.Add("_popup", &OpenIngradientsButton::_popup);
  f.Add("_bonusChest", &OpenIngradientsButton::_bonusChest);
  f.Add("_dailyRewardedButton", &OpenIngradientsButton::_dailyRewardedButton);
  f.Add("_collectionsButton", &OpenIngradientsButton::_collectionsButton);
  f.Add("_backButton", &OpenIngradientsButton::_backButton);
  f.Add("_newMix", &OpenIngradientsButton::_newMix);
  f.Add("_camera", &OpenIngradientsButton::_camera);
  f.Add("_mixer", &OpenIngradientsButton::_mixer);
  f.Add("_featured", &OpenIngradientsButton::_featured);
  f.Add("_isShowed", &OpenIngradientsButton::_isShowed);
}

void OpenIngradientsButton::OnEnable() {
  _moneyToken = Wallet::OnMoneyChanged.Subscribe(
      engine::Bound(*this, [](OpenIngradientsButton& button, int balance) {
        // While the shop is open the marker stays off, whatever the balance does; ShowButton
        // catches up with the current balance.
        if (button._isShowed) button.RefreshPopup(balance);
      }));
  _refreshPopup = true;
}

void OpenIngradientsButton::OnDisable() { Wallet::OnMoneyChanged.Unsubscribe(_moneyToken); }

void OpenIngradientsButton::Update() {
  if (!_refreshPopup) return;
  _refreshPopup = false;
  if (_isShowed) RefreshPopup(Wallet::Money());
}

void OpenIngradientsButton::RefreshPopup(int balance) {
  engine::Animator* popup = _popup.Get();
  if (!popup) return;
  const MainComputer::Ingradient* featured = _featured.Get();
  // A balance equal to the price is enough: at a price of 500, 500 sets the marker and 499 clears
  // it. With no featured ingredient it is cleared too.
  popup->SetBool(IS_AVAILABLE, featured && !featured->IsOpened() && balance >= featured->Price());
}

void OpenIngradientsButton::Click() {
  if (!_isShowed) return;
  _isShowed = false;
  if (_dailyRewardedButton) _dailyRestX = _dailyRewardedButton->AnchoredPosition().x;
  SlideX(_bonusChest, BONUS_CHEST_ASIDE_X, ASIDE_TIME);
  SlideX(_dailyRewardedButton, DAILY_ASIDE_X, ASIDE_TIME);
  if (CollectionOpenButton* collection = _collectionsButton.Get()) collection->HideButton();
  if (NewMix* offer = _newMix.Get()) offer->Hide();
  if (engine::Animator* popup = _popup.Get()) popup->SetBool(IS_AVAILABLE, false);
  // Once per visit: opening again while the camera swings back finds them still hidden.
  if (CloseIngradientsButton* back = _backButton.Get(); back && !back->_hidMixer) {
    // The flag is set on the back button because its camera callback is what clears it and shows
    // the controls.
    back->_hidMixer = true;
    if (MainComputer::Mixer* mixer = _mixer.Get()) mixer->HideUI();
  }
  // A camera still swinging back stops where it is; it swings on to the shop with the buttons.
  if (_camera) engine::tween::Kill(_camera->GetTransform());
  // Kept in `_swing` so that ShowButton can cancel a swing that has not started yet.
  _swing.Kill();
  _swing = engine::tween::DelayedCall(ASIDE_TIME,
                                      engine::Bound(*this, &OpenIngradientsButton::SwingToShop));
}

// Second half of opening, 0.35 s after the tap. The shop button is gone at 0.35 + 0.25 = 0.60 s
// and the back button starts in; both it and the camera (0.35 + 0.5) arrive at 0.85 s.
void OpenIngradientsButton::SwingToShop() {
  if (_isShowed) return;
  if (engine::RectTransform* rect = _current.Get())
    SlideX(*rect, AWAY_X, BUTTON_TIME)
        .OnComplete(engine::Bound(*this, [](OpenIngradientsButton& b) {
          // Asked again at the end of the slide, since the shop button may have been brought back
          // meanwhile; the two must not stand there together.
          if (CloseIngradientsButton* back = b._backButton.Get(); back && !b._isShowed)
            back->ShowButton();
        }));
  else if (CloseIngradientsButton* back = _backButton.Get())
    back->ShowButton();
  Swing(_camera, SHOP_CAMERA_POSITION, SHOP_CAMERA_ROTATION, CAMERA_TIME);
}

void OpenIngradientsButton::ShowButton() {
  _isShowed = true;
  // A swing still waiting out its delay would otherwise carry the camera off after the buttons are
  // back.
  _swing.Kill();
  if (NewMix* offer = _newMix.Get()) offer->TryShow();
  SlideX(_bonusChest, BONUS_CHEST_X, ASIDE_TIME);
  SlideX(_dailyRewardedButton, _dailyRestX, ASIDE_TIME);
  if (CollectionOpenButton* collection = _collectionsButton.Get()) collection->ShowButton();
  SlideX(_current, SHOWN_X, BUTTON_TIME);
  RefreshPopup(Wallet::Money());
}

// ---- the back button ----

void CloseIngradientsButton::Fields(engine::FieldList<CloseIngradientsButton>& f) {
  f.Add("_current", &CloseIngradientsButton::_current);
  f.Add("_shopButton", &CloseIngradientsButton::_shopButton);
  f.Add("_ingradientsTip", &CloseIngradientsButton::_ingradientsTip);
  f.Add("_camera", &CloseIngradientsButton::_camera);
  f.Add("_mixer", &CloseIngradientsButton::_mixer);
}

void CloseIngradientsButton::ShowButton() {
  // Set before the slide, so a tap counts while the button is still coming in.
  _isOpen = true;
  SlideX(_current, SHOWN_X, BUTTON_TIME);
}

void CloseIngradientsButton::Click() {
  if (!_isOpen) return;
  _isOpen = false;
  if (UI::IngradientsTip* tip = _ingradientsTip.Get()) tip->Hide();
  // Shared by both branches below: without a rect to slide there is no completion to wait for, and
  // the shop button must still return.
  auto showShopButton = engine::Bound(*this, [](CloseIngradientsButton& back) {
    if (OpenIngradientsButton* shop = back._shopButton.Get()) shop->ShowButton();
  });
  if (engine::RectTransform* rect = _current.Get())
    SlideX(*rect, HIDDEN_X, BUTTON_TIME).OnComplete(showShopButton);
  else
    showShopButton();
  // The shop button starts back at 0.25 s, but this swing lasts 0.5 s. A tap on the shop in
  // between drops this callback, `_hidMixer` stays true, and the next opening does not hide the
  // controls twice.
  Swing(_camera, CAMERA_POSITION, CAMERA_ROTATION, CAMERA_TIME,
        // Opening the shop again on the way kills the swing, and the controls stay away.
        engine::Bound(*this, [](CloseIngradientsButton& back) {
          if (!back._hidMixer) return;
          back._hidMixer = false;
          if (MainComputer::Mixer* mixer = back._mixer.Get()) mixer->ShowUI();
        }));
}

}  // namespace Labaratory::Shop

/*
 * Shows one ingredient as a shelf flask and handles the tap on it. Reload picks the look from the
 * ingredient's state: bare, or glass with one of three labels. OnPointerClick makes the same
 * choice in the same order, so the label that pulses on a refusal is the one on show. A purchase
 * goes through the wallet, which is handed OnPurchased and a refusal as callbacks. OnPurchased
 * then stores the unlock before it starts the tweens, and raises its event without waiting for
 * them.
 */
#include "game/laboratory/shop/shop_ingradient.h"

#include "engine/core/bound.h"
#include "engine/render/material.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"
#include "game/core/device/extention.h"
#include "game/core/save/save_manager.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/progress/save_keys.h"
#include "game/progress/wallet.h"
#include "game/ui/message_writer.h"

namespace Labaratory::Shop {

using Core::Tools::Saves::SaveManager;

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void ShopIngradient::Fields(engine::FieldList<ShopIngradient>& f) {
  f.Add("_ingradient", &ShopIngradient::_ingradient);
  f.Add("_levelPanel", &ShopIngradient::_levelPanel);
  f.Add("_levelText", &ShopIngradient::_levelText);
  f.Add("_dayPanel", &ShopIngradient::_dayPanel);
  f.Add("_dayText", &ShopIngradient::_dayText);
  f.Add("_buyPanel", &ShopIngradient::_buyPanel);
  f.Add("_priceText", &ShopIngradient::_priceText);
  f.Add("_colbaGlass", &ShopIngradient::_colbaGlass);
  f.Add("_ingradientsTip", &ShopIngradient::_ingradientsTip);
}

MainComputer::Ingradient* ShopIngradient::Ingradient() const { return _ingradient.Get(); }

void ShopIngradient::Awake() {
  // Its own copies of the glass, so that melting one flask leaves the others be.
  if (engine::MeshRenderer* glass = _colbaGlass.Get()) glass->GetMaterials();
  Reload();
}

void ShopIngradient::OnDestroy() {
  // The event belongs to the ingredient, so if that has gone first there is nothing to unsubscribe
  // from.
  if (MainComputer::Ingradient* ingradient = _ingradient.Get())
    ingradient->OnUnlocked.Unsubscribe(_unlockedToken);
}

void ShopIngradient::Reload() {
  MainComputer::Ingradient* ingradient = _ingradient.Get();
  // A flask without an ingredient is treated like an opened one: no label and no glass. Reload
  // never turns the glass on again.
  if (!ingradient || ingradient->IsOpened()) {
    SetActive(_levelPanel, false);
    SetActive(_dayPanel, false);
    SetActive(_buyPanel, false);
    if (_colbaGlass) _colbaGlass->GetGameObject().SetActive(false);
    return;
  }
  // Reload runs many times, but the flask must subscribe once. An ingredient that is already open
  // returns above and needs no subscription.
  if (!_subscribed) {
    _unlockedToken =
        ingradient->OnUnlocked.Subscribe(engine::Bound(*this, &ShopIngradient::Reload));
    _subscribed = true;
  }
  // Locked wins over buyable, and the level label takes whatever is left, so exactly one label is
  // asked for: an ingredient both locked and buyable shows the day, not the price.
  const bool locked = ingradient->IsLockedItem();
  const bool buy = !locked && ingradient->IsBuyItem();
  SetActive(_dayPanel, locked);
  SetActive(_buyPanel, buy);
  SetActive(_levelPanel, !locked && !buy);
  if (locked && _dayText) _dayText->SetText(DAY_TEXT);
  if (buy && _priceText) _priceText->SetText(std::to_string(ingradient->Price()));
  if (!locked && !buy && _levelText)
    _levelText->SetText("Lv " + std::to_string(ingradient->LevelForOpen()));
}

void ShopIngradient::OnPointerClick(const engine::PointerEventData&) {
  MainComputer::Ingradient* ingradient = _ingradient.Get();
  // A tap on a panel or button in front of the shelf is not a tap on the flask.
  if (!ingradient || ingradient->IsOpened() || Core::Tools::Extention::IsPointerOverUIObject(this))
    return;
  UI::IngradientsTip* tip = _ingradientsTip.Get();
  if (ingradient->IsLockedItem()) {
    Refuse(_dayPanel.Get());
    if (tip) tip->ShowTipBlocked();
  } else if (ingradient->IsBuyItem()) {
    // The price is read at the tap and handed to the wallet; this class does not touch the balance
    // itself. The first callback completes the purchase, the second pulses the price label.
    Wallet::TryPurchase(
        ingradient->Price(), engine::Bound(*this, &ShopIngradient::OnPurchased),
        engine::Bound(*this, [](ShopIngradient& flask) { flask.Refuse(flask._buyPanel.Get()); }));
  } else {
    Refuse(_levelPanel.Get());
    if (tip) tip->ShowTipUnlockLevel(ingradient->LevelForOpen());
  }
}

void ShopIngradient::Refuse(engine::GameObject* label) {
  if (!label) return;
  engine::Transform& t = label->GetTransform();
  engine::tween::Kill(t, true);
  // Grows the label to 1.25 in 0.15 s, then back to 1 in another 0.15 s, which makes up
  // REFUSE_TIME. The callback holds a handle because the label may be destroyed during the first
  // half.
  engine::tween::Scale(t, 1.25f, REFUSE_TIME / 2).OnComplete([label = engine::Handle(label)] {
    if (label) engine::tween::Scale(label->GetTransform(), 1.0f, REFUSE_TIME / 2);
  });
}

void ShopIngradient::OnPurchased() {
  MainComputer::Ingradient* ingradient = _ingradient.Get();
  if (!ingradient) return;
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(PURCHASE_SOUND))
    player->SetGroup(Core::Audio::AudioGroup::Sound).Play();
  // Stored under a key made from the ingredient's own ID, so each ingredient unlocks separately.
  // This comes before the tweens, so the unlock does not depend on the melting being seen to its
  // end.
  SaveManager::SetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For(ingradient->ID()), true);
  SaveManager::Save();

  if (engine::GameObject* price = _buyPanel.Get()) {
    // A pulse from an earlier refusal may still be scaling this label and would work against the
    // shrink to zero.
    engine::tween::Kill(price->GetTransform());
    engine::tween::Scale(price->GetTransform(), 0.0f, LABEL_HIDE_TIME)
        .OnComplete([price = engine::Handle(price)] {
          if (price) price->SetActive(false);
        });
  }
  if (engine::MeshRenderer* glass = _colbaGlass.Get()) {
    // The first material loses its depth factor and the second fades out, both over GLASS_TIME.
    // The size checks let a glass with fewer materials through.
    const std::vector<engine::MaterialPtr> materials = glass->GetMaterials();
    if (!materials.empty())
      engine::tween::FloatTo(materials[0], DEPTH_FACTOR, 0.0f, GLASS_TIME)
          .SetEase(engine::Ease::OutSine)
          .SetTarget(glass->GetGameObject());
    // Captured as a handle, not a pointer: `hide` runs 0.65 s later, when the glass may no longer
    // exist.
    engine::Handle<engine::GameObject> object(&glass->GetGameObject());
    auto hide = [object] {
      if (object) object->SetActive(false);
    };
    // The glass must be switched off in either case: by the end of the fade if there is a second
    // material, otherwise by a delayed call of the same length.
    if (materials.size() > 1)
      engine::tween::Fade(materials[1], 0.0f, GLASS_TIME)
          .SetEase(engine::Ease::OutSine)
          .SetTarget(glass->GetGameObject())
          .OnComplete(hide);
    else
      engine::tween::DelayedCallScaled(GLASS_TIME, hide);
  }
  // Raised while the glass is still melting, but after the save, so a listener can already read
  // the unlock key.
  OnBuyed.Raise();
}

}  // namespace Labaratory::Shop

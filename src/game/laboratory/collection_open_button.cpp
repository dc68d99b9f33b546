/*
 * Keeps the marker in step with the catalogue and decides when the guide may appear. UpdateState
 * is what switches the marker; it runs on enabling, on catalogue changes, when the button is
 * hidden or shown again, and from Update once a presentation is over. Update also polls for the
 * guide separately, until it has been shown or the tutorial is no longer pending.
 */
#include "game/laboratory/collection_open_button.h"

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"

namespace Labaratory {

void CollectionOpenButton::Fields(engine::FieldList<CollectionOpenButton>& f) {
  f.Add("_popup", &CollectionOpenButton::_popup);
  f.Add("_button", &CollectionOpenButton::_button);
  f.Add("_collectionPanel", &CollectionOpenButton::_collectionPanel);
  f.Add("_tutorialFinger", &CollectionOpenButton::_tutorialFinger);
  f.Add("_tutorialDialog", &CollectionOpenButton::_tutorialDialog);
  f.Add("_conveyor", &CollectionOpenButton::_conveyor);
}

void CollectionOpenButton::OnEnable() {
  // The catalogue is taken on the first enabling only; later ones reuse the same list.
  if (!_isCached) {
    _info = MonstersDB::Current().monsters();
    _isCached = true;
  }
  if (::Tutorial::UpgradeTutorial()) {
    bool anyCard = false;
    const MonsterInfo* firstOpened = nullptr;
    for (const MonsterInfo& info : _info) {
      // Cards of unopened monsters do not count: if only those hold some, the first opened monster
      // still gets one.
      if (!info.IsOpened()) continue;
      if (!firstOpened) firstOpened = &info;
      if (info.CardCount() > 0) anyCard = true;
    }
    if (!anyCard && firstOpened) firstOpened->AddCard();
  }
  // Starts from what the popup already shows, because UpdateState acts only on a difference from
  // this flag.
  if (engine::Animator* popup = _popup.Get()) _isAvailable = popup->GetBool(IS_AVAILABLE);
  _changedToken =
      MonstersDB::OnChangedInfo.Subscribe(engine::Bound(*this, &CollectionOpenButton::UpdateState));
  UpdateState();
}

void CollectionOpenButton::OnDisable() { MonstersDB::OnChangedInfo.Unsubscribe(_changedToken); }

bool CollectionOpenButton::IsPresenting() const {
  return MainComputer::Conveyor::IsShowingNewIngradientAnim();
}

const MonsterInfo* CollectionOpenButton::FindAvailable() const {
  // Catalogue order decides between several, and a monster at MAX_LEVEL is passed over however
  // many cards it holds.
  for (const MonsterInfo& info : _info)
    if (info.CardCount() >= info.CardCountForUpdate() &&
        info.CurrentLevel() < MonsterInfo::MAX_LEVEL)
      return &info;
  return nullptr;
}

void CollectionOpenButton::UpdateState() {
  engine::Animator* popup = _popup.Get();
  if (_isHided) {
    // Forgotten as well as switched off, so that the marker comes back with the button.
    if (_isAvailable && popup) popup->SetBool(IS_AVAILABLE, false);
    _isAvailable = false;
    return;
  }
  if (FindAvailable()) {
    if (_isAvailable) return;
    if (IsPresenting()) {
      // The marker flag stays false here, so the repeated call from Update comes down this same
      // path and can switch it on.
      _isWaitingForPresentation = true;
      return;
    }
    if (::Tutorial::UpgradeTutorial()) ShowTutorial();
    _isAvailable = true;
    if (popup) popup->SetBool(IS_AVAILABLE, true);
  } else if (_isAvailable) {
    _isAvailable = false;
    if (popup) popup->SetBool(IS_AVAILABLE, false);
  }
}

void CollectionOpenButton::Update() {
  // A marker held back by the presentation of new ingredients comes once it is over.
  if (_isWaitingForPresentation && !IsPresenting()) {
    _isWaitingForPresentation = false;
    UpdateState();
  }
  if (!_isChecking || _isShowedTutorial) return;
  if (!::Tutorial::UpgradeTutorial()) {
    // Nothing sets this flag again, so the polling ends for good.
    _isChecking = false;
    return;
  }
  // Covers a marker that was already on when the component was enabled: UpdateState returns early
  // then and never reaches its own ShowTutorial call.
  if (!_isHided && FindAvailable() && !IsPresenting()) {
    ShowTutorial();
    _isChecking = false;
  }
}

void CollectionOpenButton::ShowTutorial() {
  _isShowedTutorial = true;
  if (_tutorialFinger) _tutorialFinger->SetActive(true);
  engine::CanvasGroup* dialog = _tutorialDialog.Get();
  if (!dialog) return;
  // Stops a fade-out still running, which would work against the fade-in.
  engine::tween::Kill(*dialog);
  dialog->GetGameObject().SetActive(true);
  dialog->SetAlpha(0.0f);
  engine::tween::Fade(*dialog, 1.0f, DIALOG_FADE_TIME);
}

void CollectionOpenButton::HideTutorial() {
  if (_tutorialFinger) _tutorialFinger->SetActive(false);
  engine::CanvasGroup* dialog = _tutorialDialog.Get();
  if (!dialog || !dialog->GetGameObject().ActiveSelf()) return;
  engine::tween::Kill(*dialog);
  // The completion step holds a handle and tests it, since the dialog may be gone by the time the
  // fade ends.
  engine::Handle<engine::GameObject> object(&dialog->GetGameObject());
  engine::tween::Fade(*dialog, 0.0f, DIALOG_FADE_TIME).OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

void CollectionOpenButton::HideButton() {
  // Set before the slide starts, so the UpdateState call below clears the marker at once.
  _isHided = true;
  if (engine::RectTransform* button = _button.Get()) {
    engine::tween::Kill(*button);
    engine::tween::AnchorPosX(*button, HIDDEN_X, MOVE_TIME);
  }
  UpdateState();
}

void CollectionOpenButton::ShowButton() {
  engine::RectTransform* button = _button.Get();
  // With no button there is no slide to wait for, so the state changes immediately.
  if (!button) {
    _isHided = false;
    UpdateState();
    return;
  }
  engine::tween::Kill(*button);
  // The hidden flag falls only when the slide is complete; until then the marker and the guide
  // stay held back.
  engine::tween::AnchorPosX(*button, SHOWN_X, MOVE_TIME)
      .OnComplete(engine::Bound(*this, [](CollectionOpenButton& shown) {
        shown._isHided = false;
        shown.UpdateState();
      }));
}

}  // namespace Labaratory

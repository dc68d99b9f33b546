/*
 * Leads the player through two dialogs, each following the same path: ShowDialog raises the block
 * and fades the text in, and its completion starts Listen and lifts the block. From then on taps
 * on the ingredients, and the mixer's calls to OnChangedMixControl and OnPressedMix, move the
 * fingers or end the tutorial. The _listening state tells which tutorial a tap belongs to, and
 * StopListening has to clear it together with the tokens. Apart from this, the completed upgrade
 * tutorial brings in the shop button.
 */
#include "game/laboratory/tutorial.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/progress/tutorial.h"

namespace Labaratory {

using MainComputer::Ingradient;

namespace {

void SetActive(engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Where the shop button rests once it may be shown.
const engine::Vector2 INGRADIENTS_BUTTON_PLACE{0.0f, 10.0f};

}  // namespace

void Tutorial::Fields(engine::FieldList<Tutorial>& f) {
  f.Add("_tutorialDialog", &Tutorial::_tutorialDialog);
  f.Add("_block", &Tutorial::_block);
  f.Add("_firstMixText", &Tutorial::_firstMixText);
  f.Add("_newMixText", &Tutorial::_newMixText);
  f.Add("_fangsIngradient", &Tutorial::_fangsIngradient);
  f.Add("_fireIngradient", &Tutorial::_fireIngradient);
  f.Add("_stoneIngradient", &Tutorial::_stoneIngradient);
  f.Add("_fangsFinger", &Tutorial::_fangsFinger);
  f.Add("_fireFinger", &Tutorial::_fireFinger);
  f.Add("_mixFinger", &Tutorial::_mixFinger);
  f.Add("_stoneFinger", &Tutorial::_stoneFinger);
  f.Add("_ingradientsButton", &Tutorial::_ingradientsButton);
}

void Tutorial::Awake() { _current = this; }

void Tutorial::OnEnable() {
  // Paired with OnDisable, so that a component switched off and on again holds one subscription,
  // not two.
  _upgradeToken =
      ::Tutorial::OnCompleteUpgradeTutorial.Subscribe([this] { OnUpgradeTutorialCompleted(); });
}

void Tutorial::OnDisable() { ::Tutorial::OnCompleteUpgradeTutorial.Unsubscribe(_upgradeToken); }

void Tutorial::OnDestroy() {
  StopListening();
  // Awake of a newer instance may have taken _current over already; its entry must survive the end
  // of this one.
  if (_current == engine::Handle<Tutorial>(this)) _current.Reset();
}

void Tutorial::OnUpgradeTutorialCompleted() {
  engine::RectTransform* button = _ingradientsButton.Get();
  if (!button) return;
  button->GetGameObject().SetActive(true);
  button->SetAnchoredPosition(INGRADIENTS_BUTTON_PLACE);
}

// ---- dialog ----

void Tutorial::ShowDialog(engine::GameObject* text, std::function<void()> then) {
  SetActive(_block, true);
  // Each text is compared with the wanted one, so a text left on by an earlier dialog goes off
  // here.
  SetActive(_firstMixText, text == _firstMixText.Get());
  SetActive(_newMixText, text == _newMixText.Get());
  engine::CanvasGroup* dialog = _tutorialDialog.Get();
  // With no dialog there is no fade to wait for. The step still has to run, because it is what
  // lifts the block raised above.
  if (!dialog) {
    then();
    return;
  }
  dialog->GetGameObject().SetActive(true);
  dialog->SetAlpha(0.0f);
  // A fade-out from HideDialog may still be running; its completion would switch the dialog off
  // under the new text.
  engine::tween::Kill(*dialog);
  engine::tween::Fade(*dialog, 1.0f, DIALOG_FADE_TIME)
      .OnComplete(engine::Bound(*this, [then = std::move(then)](Tutorial&) { then(); }));
}

void Tutorial::HideDialog() {
  engine::CanvasGroup* dialog = _tutorialDialog.Get();
  if (!dialog) return;
  engine::tween::Kill(*dialog);
  // The dialog can be destroyed during the fade, so the callback keeps a handle and checks it
  // instead of using the pointer.
  engine::Handle<engine::GameObject> object(&dialog->GetGameObject());
  engine::tween::Fade(*dialog, 0.0f, DIALOG_FADE_TIME).OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

// ---- listening to the tutorial ingredients ----

void Tutorial::Listen(Listening what) {
  // The tokens are overwritten below, so the old subscriptions have to be given back while their
  // tokens are still known.
  StopListening();
  _listening = what;
  // The order decides which token belongs to which ingredient; StopListening walks the same list
  // and must keep the same order.
  std::array<engine::Handle<Ingradient>*, 3> watched{&_fangsIngradient, &_fireIngradient,
                                                     &_stoneIngradient};
  for (std::size_t i = 0; i < watched.size(); ++i) {
    Ingradient* ingradient = watched[i]->Get();
    // Index 2 is the stone, which has no part in the first mix; its token then stays empty.
    if (!ingradient || (what == Listening::FirstMix && i == 2)) continue;
    // The mixer subscribed in its Awake, so it has answered the tap by now: a tap it refused
    // (a slot still moving, both slots full) has unselected the ingredient again and is no step.
    _selectTokens[i] = ingradient->OnSelected.Subscribe([this](Ingradient& selected) {
      if (!selected.IsSelected()) return;
      if (_listening == Listening::NewIngradient)
        OnPressedNewIngradient(selected);
      else
        UpdateFirstMixFinger();
    });
  }
}

void Tutorial::StopListening() {
  std::array<engine::Handle<Ingradient>*, 3> watched{&_fangsIngradient, &_fireIngradient,
                                                     &_stoneIngradient};
  for (std::size_t i = 0; i < watched.size(); ++i)
    if (Ingradient* ingradient = watched[i]->Get())
      ingradient->OnSelected.Unsubscribe(_selectTokens[i]);
  _selectTokens = {};
  _listening = Listening::None;
}

// ---- first mix ----

void Tutorial::TryFirstStartTutorial() {
  // The leading :: is needed, since a plain Tutorial names this component inside its own class.
  // The flag is true while the first mix is still to be done.
  if (!::Tutorial::FirstMixTutorial()) return;
  ShowDialog(_firstMixText.Get(), [this] {
    Listen(Listening::FirstMix);
    // What the player put into the slots before the tutorial came up counts as done.
    UpdateFirstMixFinger();
    SetActive(_block, false);
  });
}

void Tutorial::UpdateFirstMixFinger() {
  if (_listening != Listening::FirstMix) return;
  // An ingredient counts from its tap: the mixer has taken it (a refused tap is unselected).
  _tapedFangs = _fangsIngradient && _fangsIngradient->IsSelected();
  _tapedFire = _fireIngradient && _fireIngradient->IsSelected();
  // The fingers are worked out afresh from the two selections. Nothing selected, or the fire
  // alone, points at the fangs; the fangs alone point at the fire; both point at the mix control,
  // or at nothing until _isShowedMix is true.
  SetActive(_fangsFinger, !_tapedFangs);
  SetActive(_fireFinger, _tapedFangs && !_tapedFire);
  SetActive(_mixFinger, _tapedFangs && _tapedFire && _isShowedMix);
}

void Tutorial::OnChangedMixControl(bool isShowed) {
  // Kept even while no first mix is running, so that a tutorial starting later knows whether the
  // mix control is already offered.
  _isShowedMix = isShowed;
  UpdateFirstMixFinger();
}

void Tutorial::OnPressedMix() {
  // Only the first mix ends here. A new-ingredient tutorial goes on listening, as its flag is
  // completed by a tap on an ingredient.
  if (_listening == Listening::FirstMix) StopListening();
  SetActive(_fangsFinger, false);
  SetActive(_fireFinger, false);
  SetActive(_mixFinger, false);
  // A dialog that is already off needs no fade-out.
  if (_tutorialDialog && _tutorialDialog->GetGameObject().ActiveSelf()) HideDialog();
}

// ---- new ingredient ----

void Tutorial::TryNewMixTutorial() {
  // The first mix goes before this one: while it is pending nothing starts here, which keeps the
  // two from competing for the one dialog and _listening.
  if (::Tutorial::FirstMixTutorial() || !::Tutorial::NewIngradientMixTutorial()) return;
  ShowDialog(_newMixText.Get(), [this] {
    SetActive(_stoneFinger, true);
    // Reached once the fade-in is over, so a tap made during the fade does not end the tutorial.
    Listen(Listening::NewIngradient);
    SetActive(_block, false);
  });
}

void Tutorial::OnPressedNewIngradient(Ingradient&) {
  // Listening ends before anything else, so later taps on the three ingredients do not run this
  // ending again.
  StopListening();
  SetActive(_stoneFinger, false);
  HideDialog();
  ::Tutorial::CompleteNewIngradientMixTutorial();
}

}  // namespace Labaratory

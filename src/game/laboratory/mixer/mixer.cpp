/*
 * Moves ingredients in and out of two slots through chains of tween callbacks, keeping monitor,
 * lights, hologram and controls in step with _recipe. Selecting runs Select, PlaceInSlot and
 * FinishSelection; returning runs Return, SendHome and FinishReturn. Both chains shrink the
 * ingredient, reparent it at zero scale and grow it again, so a move takes twice MOVE_TIME, 0.7 s.
 * The first step sets _isAnimating; the last clears it and calls UpdateControls, which also
 * decides whether the idle timer runs. StartMix instead holds _isAnimating until the mix animation
 * calls back.
 */
#include "game/laboratory/mixer/mixer.h"

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_controller.h"
#include "game/laboratory/mixer/lab_effects.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/laboratory/mixer/return_ingradient_collider.h"
#include "game/laboratory/tutorial.h"
#include "game/progress/tutorial.h"

namespace Labaratory::MainComputer {

using Core::Audio::AudioController;

namespace {

// Where an ingredient rests under its slot's anchor, nudged towards the machine's middle.
const engine::Vector3 SLOT_POSITIONS[2] = {{0.001f, -0.0005f, -0.0003f},
                                           {-0.001f, -0.0005f, -0.0003f}};
constexpr const char* ACTIVE_PARAMETER = "IsActive";
constexpr const char* HIDE_TRIGGER = "Hide";

// A null player just means silence.
void PlaySound(const char* name) {
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(name)) player->Play();
}

engine::GameObject* SlotIdle(Ingradient& ingradient, int slot) {
  return slot == 0 ? ingradient.LeftIdle() : ingradient.RightIdle();
}

}  // namespace

void Mixer::Fields(engine::FieldList<Mixer>& f) {
  f.Add("_tutorial", &Mixer::_tutorial);
  f.Add("_ingradients", &Mixer::_ingradients);
  f.Add("_slots", &Mixer::_slots);
  f.Add("_light", &Mixer::_light);
  f.Add("_lightening", &Mixer::_lightening);
  f.Add("_returnIngradientColliders", &Mixer::_returnIngradientColliders);
  f.Add("_monitorText", &Mixer::_monitorText);
  f.Add("_mixAnim", &Mixer::_mixAnim);
  f.Add("_clearButton", &Mixer::_clearButton);
  f.Add("_mixButton", &Mixer::_mixButton);
}

void Mixer::Awake() {
  // Read here, before a failed mix can have turned the monitor red.
  if (engine::Text* monitor = _monitorText.Get()) _monitorColor = monitor->GetColor();
  for (engine::Handle<Ingradient>& ingradient : _ingradients) {
    if (!ingradient) continue;
    engine::EventToken token =
        ingradient->OnSelected.Subscribe([this](Ingradient& i) { OnSelectedIngradient(i); });
    // The token is kept beside its handle so that OnDestroy can skip ingredients destroyed before
    // the mixer.
    _selectTokens.emplace_back(ingradient, token);
  }
  for (int slot = 0; slot < 2; ++slot)
    if (ReturnIngradientCollider* zone = _returnIngradientColliders[slot].Get())
      _returnTokens[slot] =
          zone->OnClicked.Subscribe([this, slot] { OnClickedReturnIngradient(slot); });
}

void Mixer::OnDestroy() {
  // Stopped first, so neither the delayed call nor the warning outlives the machine.
  StopWaitingTimer();
  for (auto& [ingradient, token] : _selectTokens)
    if (ingradient) ingradient->OnSelected.Unsubscribe(token);
  _selectTokens.clear();
  for (int slot = 0; slot < 2; ++slot)
    if (ReturnIngradientCollider* zone = _returnIngradientColliders[slot].Get())
      zone->OnClicked.Unsubscribe(_returnTokens[slot]);
}

// ---- selection ----

void Mixer::OnSelectedIngradient(Ingradient& ingradientButton) {
  // A refused ingredient is unselected at once, since no FinishReturn will follow to do it.
  if ((_recipe[0] && _recipe[1]) || !AcceptsInput()) {
    ingradientButton.Unselect();
    return;
  }
  Select(ingradientButton);
}

void Mixer::Select(Ingradient& ingradientButton) {
  PlaySound(SELECT_SOUND);
  _isAnimating = true;
  StopWaitingTimer();
  // The left slot wins when both are empty, even if the right one alone is filled: {empty, B}
  // gives 0, {A, empty} gives 1.
  const int slot = _recipe[0] ? 1 : 0;
  if (ReturnIngradientCollider* zone = _returnIngradientColliders[slot].Get())
    zone->SetActive(true);
  // Filled before the move starts, not when it ends, so a second Select straight afterwards
  // already finds slot 0 taken and uses slot 1. SelectTwoIngradients depends on this.
  _recipe[slot] = &ingradientButton;

  if (engine::ParticleSystem* particle = ingradientButton.Particle()) particle->Stop();
  engine::tween::Kill(ingradientButton.GetTransform());
  engine::tween::Scale(ingradientButton.GetTransform(), 0.0f, MOVE_TIME)
      .OnComplete(engine::Bound(*this, &Mixer::PlaceInSlot, ingradientButton, slot));
}

// Runs at zero scale, so the jump to the slot's anchor is not seen. The ingredient then grows to
// SLOT_SCALE, half as large again as on the conveyor.
void Mixer::PlaceInSlot(Ingradient& ingradient, int slot) {
  if (engine::ParticleSystem* particle = ingradient.Particle())
    particle->GetGameObject().SetActive(false);
  engine::Transform& transform = ingradient.GetTransform();
  if (_slots[slot]) transform.SetParent(&_slots[slot]->GetTransform(), false);
  transform.SetLocalPosition(SLOT_POSITIONS[slot]);
  if (engine::Animator* light = _light[slot].Get()) light->GetGameObject().SetActive(true);
  engine::tween::Scale(transform, SLOT_SCALE, MOVE_TIME)
      .OnComplete(engine::Bound(*this, &Mixer::FinishSelection, ingradient, slot));
}

void Mixer::FinishSelection(Ingradient& ingradient, int slot) {
  if (engine::GameObject* idle = SlotIdle(ingradient, slot)) idle->SetActive(true);
  if (engine::ParticleSystem* lightening = _lightening[slot].Get()) lightening->Stop();
  // Tests both slots rather than `slot`: when a pair is put in together, both are already filled
  // as the first move ends, so the monitor never asks for a second ingredient.
  if (_recipe[0] && _recipe[1]) {
    if (MixAnim* anim = _mixAnim.Get()) {
      SetMonitorText(anim->GetMonsterName(_recipe));
      // -1 for a pair the player has not made yet; Hologram turns that into null and nothing is
      // shown.
      _currentHologram = anim->GetMonsterIndex(_recipe);
    } else {
      _currentHologram = -1;
    }
    if (engine::GameObject* hologram = Hologram(_currentHologram)) {
      // The hologram may still be shrinking from HideHologram, so that tween is killed before the
      // growth restarts from zero.
      engine::tween::Kill(hologram->GetTransform());
      hologram->GetTransform().SetLocalScale(engine::Vector3(0.0f));
      hologram->SetActive(true);
      engine::tween::Scale(hologram->GetTransform(), 1.0f, MOVE_TIME);
    }
  } else {
    SetMonitorText(SECOND_TEXT);
  }
  _isAnimating = false;
  UpdateControls();
}

// ---- return ----

void Mixer::OnClickedReturnIngradient(int index) {
  // The input check sits here and not in Return, because ReturnAll has to start the right slot's
  // return while the left one is still running.
  if (AcceptsInput()) Return(index);
}

void Mixer::Return(int index) {
  if (index < 0 || index > 1) return;
  Ingradient* ingradient = _recipe[index].Get();
  // Leaves before _isAnimating is set; an empty slot starts no tween, so nothing would clear the
  // flag again.
  if (!ingradient) return;
  _isAnimating = true;
  StopWaitingTimer();
  if (ReturnIngradientCollider* zone = _returnIngradientColliders[index].Get())
    zone->SetActive(false);
  // Only starts the light's hiding; FinishReturn switches the object off about 0.7 s later, which
  // leaves the animation time to play.
  if (engine::Animator* light = _light[index].Get()) light->SetTrigger(HIDE_TRIGGER);
  HideEffect(SlotIdle(*ingradient, index));
  if (engine::ParticleSystem* lightening = _lightening[index].Get()) lightening->Play();

  engine::tween::Kill(ingradient->GetTransform());
  engine::tween::Scale(ingradient->GetTransform(), 0.0f, MOVE_TIME)
      .OnComplete(engine::Bound(*this, &Mixer::SendHome, *ingradient, index));
}

// Undoes PlaceInSlot: back under the item's own parent, with position and rotation zeroed and the
// particle object switched on again. _recipe still holds the ingredient, so the slot counts as
// filled until FinishReturn.
void Mixer::SendHome(Ingradient& ingradient, int slot) {
  engine::Transform& transform = ingradient.GetTransform();
  if (engine::Transform* home = ingradient.ItemParent()) transform.SetParent(home, false);
  transform.SetLocalPosition(engine::Vector3(0.0f));
  transform.SetLocalRotation(engine::math::Identity());
  if (engine::ParticleSystem* particle = ingradient.Particle()) {
    particle->GetGameObject().SetActive(true);
    particle->Play();
  }
  engine::tween::Scale(transform, 1.0f, MOVE_TIME)
      .OnComplete(engine::Bound(*this, &Mixer::FinishReturn, ingradient, slot));
}

void Mixer::FinishReturn(Ingradient& ingradient, int slot) {
  ingradient.Unselect();
  // Empties the slot only if it still holds this ingredient, so a late callback cannot drop
  // another one.
  if (_recipe[slot] == engine::Handle<Ingradient>(ingradient)) _recipe[slot].Reset();
  if (engine::Animator* light = _light[slot].Get()) light->GetGameObject().SetActive(false);
  if (!_recipe[0] && !_recipe[1]) {
    SetMonitorText(CHOOSE_TEXT);
  } else {
    // One ingredient is left, so the pair's hologram no longer applies. When both go back, the
    // first to finish comes through here while the other still fills its slot.
    HideHologram();
    SetMonitorText(SECOND_TEXT);
  }
  _isAnimating = false;
  UpdateControls();
}

void Mixer::ClearIngradients() {
  if (AcceptsInput()) ReturnAll();
}

// Makes no input check of its own, because the reset after a failed mix needs it to run even with
// a panel open.
void Mixer::ReturnAll() {
  StopWaitingTimer();
  const bool left = static_cast<bool>(_recipe[0]);
  const bool right = static_cast<bool>(_recipe[1]);
  if (left) Return(0);
  // The second return runs beside the first; with nothing to return on the right the first
  // return keeps the machine blocked until it ends.
  if (right) {
    _isAnimating = false;
    Return(1);
  }
  SetControl(_clearButton, false);
  SetControl(_mixButton, false);
  _isShowedUI = false;
}

void Mixer::SelectTwoIngradients(Ingradient& first, Ingradient& second) {
  const bool anyFilled = _recipe[0] || _recipe[1];
  if (_recipe[0]) Return(0);
  _isAnimating = false;
  if (_recipe[1]) Return(1);
  // Marks each ingredient itself, since no tap on them started this selection. The first goes left
  // and the second right, both moving at once.
  auto selectBoth = [](Mixer& mixer, Ingradient& a, Ingradient& b) {
    mixer._isAnimating = false;
    a.MarkSelected();
    mixer.Select(a);
    mixer._isAnimating = false;
    b.MarkSelected();
    mixer.Select(b);
  };
  // SELECT_PAIR_DELAY, 0.8 s, outlasts the 0.7 s of a return, so the old ingredients have left
  // _recipe before Select looks for an empty slot. With nothing to return there is no wait.
  engine::tween::DelayedCall(anyFilled ? SELECT_PAIR_DELAY : 0.0f,
                             engine::Bound(*this, selectBoth, first, second))
      .SetTarget(*this);
}

// ---- mix ----

void Mixer::StartMix() {
  // The idle warning ends here too, so it passes the same checks as a press of the mix control.
  if (!AcceptsInput() || !_recipe[0] || !_recipe[1]) return;
  if (Tutorial* tutorial = _tutorial.Get()) tutorial->OnPressedMix();
  StopWaitingTimer();
  SetControl(_clearButton, false);
  SetControl(_mixButton, false);
  _isShowedUI = false;
  _isAnimating = true;
  HideHologram();
  if (MixAnim* anim = _mixAnim.Get()) {
    // Runs after a failed mix. The flag is cleared and ReturnAll called directly, because
    // ClearIngradients would ignore the request while a panel is open.
    anim->StartAnim(_recipe, engine::Bound(*this, [](Mixer& mixer) {
                      mixer._isAnimating = false;
                      mixer.ReturnAll();
                    }));
  }
}

// ---- idle timer ----

void Mixer::ResetWaitingTimer() {
  // Drops the earlier countdown or warning, so at most one is pending and the full 2.5 s starts
  // again.
  StopWaitingTimer();
  _waitingTween =
      engine::tween::DelayedCall(WAITING_TIME, engine::Bound(*this, &Mixer::PlayWarning))
          .SetTarget(*this);
}

// Second stage of the idle timer: the mix starts when the sound completes. Without a player no
// automatic mix follows, and the pair waits for the mix control.
void Mixer::PlayWarning() {
  _waitingTween.Reset();
  Core::Audio::AudioPlayer* warning = AudioController::CreatePlayer(WARNING_SOUND);
  _warningSound = warning;
  if (!warning) return;
  warning->OnComplete(engine::Bound(*this, [](Mixer& mixer) {
    mixer._warningSound.Reset();
    mixer.StartMix();
  }));
  warning->Play();
}

// Covers both stages, the countdown and the sounding warning, and does nothing harmful when
// neither is running.
void Mixer::StopWaitingTimer() {
  if (Core::Audio::AudioPlayer* warning = _warningSound.Get()) warning->Stop();
  _warningSound.Reset();
  _waitingTween.Kill();
  _waitingTween.Reset();
}

bool Mixer::IsWaiting() const { return _waitingTween.IsActive(); }

bool Mixer::IsWarning() const {
  const Core::Audio::AudioPlayer* warning = _warningSound.Get();
  return warning && !warning->IsReleased();
}

// ---- panels ----

void Mixer::HideUI() {
  ++_uiHiders;
  _isUIHidden = true;
  // Called even during a step: with _isUIHidden set both controls come out false, so this can only
  // withdraw them and stop the timer.
  UpdateControls();
}

void Mixer::ShowUI() {
  if (_uiHiders > 0) --_uiHiders;
  // Another panel that hid the controls is still open (the settings over the shop corner).
  if (_uiHiders > 0) return;
  _isUIHidden = false;
  // A step under way sets the controls when it ends; a mix takes them for good.
  if (!_isAnimating) UpdateControls();
}

// One filled slot offers clear alone; a pair offers mix and clear, or mix alone during the
// first-mix tutorial. Each call with a pair and no panel restarts the idle countdown.
void Mixer::UpdateControls() {
  const bool pair = _recipe[0] && _recipe[1];
  const bool any = _recipe[0] || _recipe[1];
  const bool mix = !_isUIHidden && pair;
  // The first mix is the tutorial's: nothing is sent back before it.
  const bool clear = !_isUIHidden && any && !::Tutorial::FirstMixTutorial();
  SetControl(_mixButton, mix);
  SetControl(_clearButton, clear);
  _isShowedUI = mix || clear;
  if (mix)
    ResetWaitingTimer();
  else
    StopWaitingTimer();
  if (Tutorial* tutorial = _tutorial.Get()) tutorial->OnChangedMixControl(mix);
}

void Mixer::SetMonitorText(std::string text) {
  if (engine::Text* monitor = _monitorText.Get())
    SwapMonitorText(*monitor, std::move(text), _monitorColor);
}

// ---- helpers ----

void Mixer::SetControl(engine::Handle<engine::Animator>& control, bool active) {
  if (engine::Animator* animator = control.Get()) animator->SetBool(ACTIVE_PARAMETER, active);
}

// Accepts any index: -1, one past the end of the list or a missing mix animation all give null.
engine::GameObject* Mixer::Hologram(int index) const {
  const MixAnim* anim = _mixAnim.Get();
  if (!anim || index < 0 || index >= static_cast<int>(anim->Holograms().size())) return nullptr;
  return anim->Holograms()[static_cast<std::size_t>(index)].Get();
}

void Mixer::HideHologram() {
  engine::GameObject* hologram = Hologram(_currentHologram);
  if (!hologram || !hologram->ActiveSelf()) return;
  // The callback holds a handle, not the pointer, because the hologram may be destroyed during the
  // shrink. _currentHologram keeps its index; the next completed pair overwrites it.
  engine::Handle<engine::GameObject> handle(hologram);
  engine::tween::Kill(hologram->GetTransform());
  engine::tween::Scale(hologram->GetTransform(), 0.0f, MOVE_TIME).OnComplete([handle] {
    if (handle) handle->SetActive(false);
  });
}

}  // namespace Labaratory::MainComputer

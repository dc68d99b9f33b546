/*
 * Presents a newly obtained ingredient as an enlarged copy on a panel, then cleans up after the
 * player dismisses it. Show builds the copy, stores the completion callback and activates the
 * panel. Close only fires the hide trigger, so the copy and the callback stay in place until
 * OnClosed destroys the one and runs the other.
 */
#include "game/laboratory/new_ingradient_animation.h"

#include <cctype>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/save_manager.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/progress/save_keys.h"

namespace Labaratory {

namespace {
const engine::Vector3 COPY_POSITION{0.0f, 0.0f, 0.1f};
}

void NewIngradientAnimation::Fields(engine::FieldList<NewIngradientAnimation>& f) {
  f.Add("_ingradientParent", &NewIngradientAnimation::_ingradientParent);
  f.Add("_ingradientName", &NewIngradientAnimation::_ingradientName);
  f.Add("_animator", &NewIngradientAnimation::_animator);
}

void NewIngradientAnimation::Show(engine::GameObject& ingradient, const std::string& name,
                                  std::function<void()> onComplete) {
  // A hide trigger still pending from an earlier Close could otherwise dismiss the new
  // presentation straight away.
  if (engine::Animator* animator = _animator.Get()) animator->ResetTrigger(HIDE_TRIGGER);
  _onCompleted = std::move(onComplete);
  std::string upper = name;
  // The cast to unsigned char is needed because toupper is undefined for negative values. "slime"
  // becomes "SLIME".
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (engine::Text* label = _ingradientName.Get()) label->SetText(upper);

  // Show can run again before OnClosed, so the previous copy goes first and two copies never share
  // the panel.
  if (_ingradient) engine::Destroy(*_ingradient);
  if (engine::GameObject* parent = _ingradientParent.Get()) {
    engine::GameObject& copy = engine::Instantiate(ingradient, &parent->GetTransform());
    copy.SetActive(true);
    copy.GetTransform().SetLocalPosition(COPY_POSITION);
    // The factor multiplies the source's own scale: an ingredient at 0.5 is shown at 50.
    copy.GetTransform().SetLocalScale(ingradient.GetTransform().LocalScale() * COPY_SCALE);
    copy.SetLayerRecursively(engine::Layers::kUI);
    // The copy is only looked at: no badge, no taps.
    if (auto* shown = copy.GetComponent<MainComputer::Ingradient>()) {
      if (engine::GameObject* badge = shown->NewPanel()) badge->SetActive(false);
      shown->SetEnabled(false);
    }
    for (engine::Collider* collider : copy.GetComponentsInChildren<engine::Collider>(true))
      collider->SetEnabled(false);
    _ingradient = &copy;
  }

  // The key is built from the name as passed in, not from the capitals on the label.
  Core::Tools::Saves::SaveManager::SetBool(SaveKeys::INGRADIENT_SHOWED.For(name), true);
  GetGameObject().SetActive(true);
}

void NewIngradientAnimation::Close() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(HIDE_TRIGGER);
}

void NewIngradientAnimation::PlaySound() {
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(SOUND))
    player->Play();
}

void NewIngradientAnimation::OnClosed() {
  if (_ingradient) engine::Destroy(*_ingradient);
  _ingradient.Reset();
  GetGameObject().SetActive(false);
  // The callback is moved out and the member cleared before the call, so a callback that calls
  // Show again does not have its new completion wiped.
  if (auto done = std::move(_onCompleted)) {
    _onCompleted = nullptr;
    done();
  }
}

}  // namespace Labaratory

/*
 * Guards the ending against a second run and gives its steps the monster, camera and totals, where
 * a missing object yields null or zero instead of stopping the sequence. Begin comes first,
 * because Model depends on the monster it finds.
 */
#include "game/city/player/ending_sequence.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/ui_tweens.h"

namespace Game::Player {

bool EndingSequence::Begin() {
  if (_begun) return false;
  _begun = true;
  if (!_player) _player = GetGameObject().GetScene().FindObjectOfType<EndingMonster>();
  if (EndingMonster* monster = _player.Get())
    GetTransform().SetPosition(monster->GetTransform().Position());
  return true;
}

engine::GameObject* EndingSequence::Model() {
  EndingMonster* monster = _player.Get();
  return monster ? monster->ActiveModel() : nullptr;
}

engine::Transform* EndingSequence::FreeCamera() {
  if (CameraFollow* follow = _camera.Get()) {
    follow->Stop();
    return &follow->GetTransform();
  }
  // Without an assigned follow the main camera is used, and a follow on it is stopped too, or it
  // would keep moving the camera during the flight.
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return nullptr;
  if (auto* follow = camera->GetGameObject().GetComponent<CameraFollow>()) follow->Stop();
  return &camera->GetTransform();
}

void EndingSequence::HideInterface() {
  if (engine::CanvasGroup* ui = _gameUI.Get()) engine::tween::Fade(*ui, 0, UI_FADE);
}

float EndingSequence::Progress() const {
  const UI::ProgressBar* bar = _progressBar.Get();
  return bar ? bar->Progress() : 0.0f;
}

int EndingSequence::Money() const {
  const UI::AddMoneyPanel* counter = _moneyCounter.Get();
  return counter ? counter->Money() : 0;
}

}  // namespace Game::Player

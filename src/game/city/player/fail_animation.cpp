/*
 * Plays the defeat in stages: Show stops the monster and flies the camera, the landing triggers
 * the staged attack, and ShowFinishUI opens the panel. Begin has to come first, since it finds the
 * monster and lets the sequence run once. Without an animator the panel opens directly, and
 * without a panel the scene is changed.
 */
#include "game/city/player/fail_animation.h"

#include <cmath>

#include "engine/core/bound.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/city/player/camera_flight.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/ui/fail_panel.h"
#include "game/ui/number_counter.h"

namespace Game::Player {

void FailAnimation::Show() {
  if (!Begin()) return;
  if (EndingMonster* monster = Monster()) {
    monster->StopBoosters();
    monster->StopAttacks();
    monster->Stop();
  }
  engine::GameObject* model = Model();
  if (engine::GameObject* place = _playerPosition.Get(); model && place)
    model->GetTransform().SetParent(&place->GetTransform(), true);

  // The added 360 keeps fmod's result from going negative: a yaw of -90 becomes 270, above 180,
  // and picks the left point.
  const float yaw = std::fmod(GetTransform().EulerAngles().y + 360.0f, 360.0f);
  _cameraPoint = yaw > 180 ? _leftCameraPosition : _rightCameraPosition;
  engine::Transform* camera = FreeCamera();
  engine::GameObject* point = _cameraPoint.Get();
  if (camera && point)
    FlyCamera(*camera, point->GetTransform().Position(), point->GetTransform().EulerAngles(),
              engine::Bound(*this, &FailAnimation::OnCameraArrived));
  HideInterface();
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ON_START);
  // With no flight nothing else would call the landing step, so it runs here.
  if (!camera || !point) OnCameraArrived();
}

void FailAnimation::OnCameraArrived() {
  engine::GameObject* point = _cameraPoint.Get();
  if (engine::Transform* camera = FreeCamera(); camera && point)
    camera->SetParent(&point->GetTransform(), true);
  if (engine::Animator* animator = _animator.Get()) {
    animator->SetTrigger(ON_ATTACK);
    return;
  }
  engine::Log::Error("The fail sequence has no staged animation; the fail panel opens at once");
  ShowFinishUI();
}

void FailAnimation::ActivatePlayerAttack() {
  if (engine::GameObject* model = Model())
    if (auto* animator = model->GetComponent<engine::Animator>()) animator->SetTrigger(ON_FAIL);
}

void FailAnimation::PlayAttack() { UI::PlayUiSound(SWING_SOUND); }

void FailAnimation::ShowFinishUI() {
  if (_panelShown) return;
  _panelShown = true;
  if (auto* panel = GetGameObject().GetScene().FindObjectOfType<UI::FailPanel>(true)) {
    panel->PlayAnim(Money());
    return;
  }
  engine::Log::Error("The fail sequence found no fail panel; back to the laboratory");
  Core::SceneManagement::CustomSceneLoader::ActivateScene();
}

void FailAnimation::LateUpdate() {
  engine::GameObject* hero = _hero.Get();
  if (!hero) return;
  engine::Transform& transform = hero->GetTransform();
  // Dividing by the world scale holds the hero at world size 1: under a parent scaled by 2, a
  // local scale of 1 becomes 1 / 2 = 0.5. A zero on one axis can't be divided by, so that frame is
  // skipped.
  const engine::Vector3 world = transform.LossyScale();
  if (world.x == 0 || world.y == 0 || world.z == 0) return;
  transform.SetLocalScale(transform.LocalScale() / world);
}

}  // namespace Game::Player

/*
 * Shows an attacker's remaining hit points on a bar that is turned to the main camera after each
 * frame's updates. SetHP animates both the visibility and the fill.
 */
#include "game/tower_defence/enemies/enemy_hp_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/ui_tweens.h"

namespace TD::Enemies {

void EnemyHpBar::Awake() {
  _mainCamera = engine::Camera::Main();
  FaceCamera();
}

void EnemyHpBar::LateUpdate() { FaceCamera(); }

void EnemyHpBar::FaceCamera() {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return;
  engine::Transform& self = GetTransform();
  self.LookAt(camera->GetTransform().Position());
  // Only the pitch from LookAt is kept, so the bar tips towards the camera without turning
  // sideways.
  self.SetEulerAngles({self.EulerAngles().x + 90, 0, 0});
}

void EnemyHpBar::SetHP(float value) {
  // Earlier tweens are stopped first, so quick hits do not leave two animations pulling at one
  // value.
  _groupTween.Kill();
  _fillTween.Kill();
  // Exactly 1 means unhurt and hides the bar; anything less fades it in.
  if (engine::CanvasGroup* group = _group.Get())
    _groupTween = engine::tween::Fade(*group, value == 1 ? 0.0f : 1.0f, ANIMATION_TIME);
  if (engine::Image* fill = _fill.Get())
    _fillTween = engine::tween::Fill(*fill, value, ANIMATION_TIME);
}

void EnemyHpBar::OnDestroy() {
  _groupTween.Kill();
  _fillTween.Kill();
}

}  // namespace TD::Enemies

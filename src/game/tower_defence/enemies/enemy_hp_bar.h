#pragma once
// The small health bar over an attacker. It keeps facing the main camera (taken when it comes
// alive), laid flat towards it: after every frame's movement it looks at the camera and keeps
// only that pitch, turned up by 90 degrees. SetHP shows the share left: the bar fades out at full
// health and in otherwise, and its fill runs to the share, both over ANIMATION_TIME.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace TD::Enemies {

class EnemyHpBar : public engine::Component {
 public:
  static constexpr float ANIMATION_TIME = 0.35f;

  static void Fields(engine::FieldList<EnemyHpBar>& f) {
    f.Add("_group", &EnemyHpBar::_group);
    f.Add("_fill", &EnemyHpBar::_fill);
  }

  // `value` 0..1.
  void SetHP(float value);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FaceCamera();

  engine::Handle<engine::CanvasGroup> _group;
  engine::Handle<engine::Image> _fill;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Tween _groupTween;
  engine::Tween _fillTween;
};

}  // namespace TD::Enemies

/*
 * Awake looks the camera up and Start applies the division to it, working from the stored base
 * values each time, so calling Apply again does not compound.
 */
#include "game/core/device/camera_vertical_stretching_adapter.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace Core::Tools::AspectAdapters {

void CameraVerticalStretchingAdapter::Awake() { _camera = GetComponent<engine::Camera>(); }

void CameraVerticalStretchingAdapter::Start() { Apply(); }

void CameraVerticalStretchingAdapter::Apply() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  const float aspect = camera->Aspect();
  // Written this way round to turn away NaN as well as zero and negative aspects.
  if (!(aspect > 0)) return;
  if (camera->Orthographic()) {
    // At an aspect of 0.5 the default 11.75 becomes 23.5.
    const float size = _standartCameraSize / aspect;
    if (camera->OrthographicSize() != size) camera->SetOrthographicSize(size);
  } else {
    const float angle = _standartCameraAngle / aspect;
    if (camera->FieldOfView() != angle) camera->SetFieldOfView(angle);
  }
}

}  // namespace Core::Tools::AspectAdapters

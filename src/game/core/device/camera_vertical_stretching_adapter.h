#pragma once
// Keeps what a camera shows across screens of other shapes: the authored size (orthographic) or
// vertical field of view (perspective) is divided by the screen's aspect (width / height) when
// the camera is first run.

#include "engine/core/component.h"

namespace engine {
class Camera;
}

namespace Core::Tools::AspectAdapters {

class CameraVerticalStretchingAdapter : public engine::Component {
 public:
  CameraVerticalStretchingAdapter() = default;
  CameraVerticalStretchingAdapter(float standartCameraSize, float standartCameraAngle)
      : _standartCameraSize(standartCameraSize), _standartCameraAngle(standartCameraAngle) {}
  CameraVerticalStretchingAdapter(const CameraVerticalStretchingAdapter& other)
      : Component(other),
        _standartCameraSize(other._standartCameraSize),
        _standartCameraAngle(other._standartCameraAngle) {}

  // Writes the camera's size or angle for the screen's aspect; only values that differ.
  void Apply();

  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::Camera> _camera;
  float _standartCameraSize = 11.75f;
  float _standartCameraAngle = 60.0f;
};

}  // namespace Core::Tools::AspectAdapters

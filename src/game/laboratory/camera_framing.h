#pragma once
// Keeps the laboratory in view in a window of any shape. The camera's authored vertical field of
// view holds on every screen at least as wide as the authored aspect (a 9:16 phone, a landscape
// window: the sides show more of the room); on a narrower screen (a tall phone) the vertical view
// widens so that the authored width, the machine and the belt's housings, stays on the screen.
// It follows the screen's shape as a window is resized.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace Labaratory {

class CameraFraming : public engine::Component {
 public:
  // Scene-set fields, each under its member's name: the camera, its vertical field of view in
  // degrees and the narrowest aspect (width / height) that shows the whole of it.
  static void Fields(engine::FieldList<CameraFraming>& f);

  CameraFraming() = default;
  CameraFraming(const CameraFraming&) = delete;

  // The vertical field of view that keeps the authored width in view at this aspect.
  static float FieldOfViewFor(float authoredFieldOfView, float authoredAspect, float aspect);

  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  engine::Handle<engine::Camera> _camera;
  float _fieldOfView = 60.0f;
  float _aspect = 9.0f / 16.0f;
  float _appliedAspect = 0;
};

}  // namespace Labaratory

#include "game/laboratory/camera_framing.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace Labaratory {

void CameraFraming::Fields(engine::FieldList<CameraFraming>& f) {
  f.Add("_camera", &CameraFraming::_camera);
  f.Add("_fieldOfView", &CameraFraming::_fieldOfView);
  f.Add("_aspect", &CameraFraming::_aspect);
}

float CameraFraming::FieldOfViewFor(float authoredFieldOfView, float authoredAspect, float aspect) {
  if (!(aspect > 0) || aspect >= authoredAspect) return authoredFieldOfView;
  // The same half-width at unit distance: tan(h/2) = aspect * tan(v/2).
  const float halfTan = std::tan(authoredFieldOfView * 0.5f * engine::math::kDeg2Rad);
  return 2.0f * std::atan(halfTan * authoredAspect / aspect) * engine::math::kRad2Deg;
}

void CameraFraming::Start() { Apply(); }

// After the frame's updates, so that a resize is framed before the frame is drawn; it costs a
// comparison while the window keeps its shape.
void CameraFraming::LateUpdate() {
  const engine::Camera* camera = _camera.Get();
  if (camera && camera->Aspect() != _appliedAspect) Apply();
}

void CameraFraming::Apply() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  _appliedAspect = camera->Aspect();
  camera->SetFieldOfView(FieldOfViewFor(_fieldOfView, _aspect, _appliedAspect));
}

}  // namespace Labaratory

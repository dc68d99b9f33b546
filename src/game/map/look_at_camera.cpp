#include "game/map/look_at_camera.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace Map {

void LookAtCamera::LateUpdate() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Transform& t = GetTransform();
  // The pitch of a look at the camera, taken straight from the direction (no Euler decomposition
  // of the turned rotation, which may come out yawed round the other way), then mirrored: the
  // label's face, its -z side, turns up to the camera.
  const engine::Vector3 d = camera->GetTransform().Position() - t.Position();
  const float lookPitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
  t.SetLocalEulerAngles({-lookPitch, 0, 0});
}

}  // namespace Map

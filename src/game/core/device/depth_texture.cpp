/*
 * Fills cam from its own object only when none was given, then switches on that camera's depth
 * texture.
 */
#include "game/core/device/depth_texture.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace Core::Tools {

void DepthTexture::Start() {
  if (!cam) cam = GetComponent<engine::Camera>();
  if (engine::Camera* camera = cam.Get()) camera->SetRendersDepthTexture(true);
}

}  // namespace Core::Tools

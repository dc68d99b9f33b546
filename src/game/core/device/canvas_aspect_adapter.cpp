/*
 * Start puts the scaler into the mode in which its match value counts, then Apply compares the
 * main camera's aspect with that of the reference resolution and sets the match to one of its two
 * ends.
 */
#include "game/core/device/canvas_aspect_adapter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"

namespace Core::Tools::AspectAdapters {

void CanvasAspectAdapter::Awake() { _canvasScaler = GetComponent<engine::CanvasScaler>(); }

void CanvasAspectAdapter::Start() {
  if (engine::CanvasScaler* scaler = _canvasScaler.Get()) {
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  }
  Apply();
}

void CanvasAspectAdapter::Apply() {
  engine::CanvasScaler* scaler = _canvasScaler.Get();
  if (!scaler) return;
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Error("MainCamera not found");
    return;
  }
  const engine::Vector2 reference = scaler->ReferenceResolution();
  // A reference without height gives 0, which no positive aspect is below, so the match becomes 1.
  const float referenceAspect = reference.y > 0 ? reference.x / reference.y : 0;
  // A 1080 x 1920 reference has aspect 0.5625: a screen of 0.46 gets 0, one of 0.75 gets 1.
  scaler->SetMatchWidthOrHeight(camera->Aspect() < referenceAspect ? 0.0f : 1.0f);
}

}  // namespace Core::Tools::AspectAdapters

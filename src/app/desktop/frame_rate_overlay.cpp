/*
 * Builds a small canvas with a dark panel and a text, and attaches a component that feeds frame
 * lengths to a FrameRate and rewrites the text when a second is complete. Until the first one is,
 * the text shows "-- fps".
 */
#include "app/desktop/frame_rate_overlay.h"

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace app {

FrameRateOverlay::FrameRateOverlay(engine::Text& text) : text_(&text) {}

FrameRateOverlay& FrameRateOverlay::Show(engine::World& world) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(world.PersistentScene(), "FrameRate");
  canvas.SetSortingOrder(SORTING_ORDER);
  canvas.GetGameObject().GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
      engine::CanvasScaler::ScreenMatchMode::Expand);
  engine::RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());
  engine::Image& back =
      engine::ui::CreateImage("Back", root, {220, 64}, engine::Color{0, 0, 0, 0.55f});
  // Neither the panel nor the text is a raycast target, so the read-out does not swallow taps
  // meant for the interface beneath it.
  back.SetRaycastTarget(false);
  engine::RectTransform& rect = engine::ui::RectOf(back.GetGameObject());
  // Anchors and pivot both sit at the bottom left, so {8, 8} is the gap between the panel's corner
  // and the screen's.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({8, 8});
  engine::Text& text = engine::ui::CreateText("Fps", rect, {210, 60}, "-- fps", 40);
  text.SetColor({0.6f, 1.0f, 0.6f, 1});
  text.SetRaycastTarget(false);
  return canvas.GetGameObject().AddComponent<FrameRateOverlay>(text);
}

void FrameRateOverlay::Update() {
  // Unscaled time, so a slowed or stopped game clock does not distort the rate.
  if (!rate_.Add(GetTime().UnscaledDeltaTime())) return;
  engine::Text* text = text_.Get();
  if (!text) return;
  // Short enough to stay in the string's own storage: the read-out allocates nothing.
  char line[16];
  std::snprintf(line, sizeof line, "%.0f fps", rate_.FramesPerSecond());
  text->SetText(line);
}

}  // namespace app

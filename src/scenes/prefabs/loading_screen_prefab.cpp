/*
 * Builds the loading screen as one canvas with two layers, a picture with title and spinner and a
 * black curtain over it. The LoadingScreen component on the root receives the curtain's
 * CanvasGroup and the picture's object, so it can fade the one and switch the other separately.
 */
#include "scenes/prefabs/loading_screen_prefab.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "game/core/scenes/loading_screen.h"

namespace Scenes {

namespace {
// Sorting order of the canvas; another canvas needs a lower one to stay hidden behind the loading
// screen.
constexpr int kAboveEverything = 1000;
const engine::Color kBackdrop{0.13f, 0.07f, 0.22f, 1.0f};
const engine::Color kTitle{0.62f, 0.95f, 0.30f, 1.0f};
const engine::Color kSpinner{0.98f, 0.78f, 0.18f, 1.0f};
}  // namespace

engine::GameObject& BuildLoadingScreen(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, LOADING_SCREEN_PREFAB);
  canvas.SetSortingOrder(kAboveEverything);
  engine::GameObject& root = canvas.GetGameObject();
  // Without a parent the canvas stays at the top of the scene. Passing false keeps its local
  // placement instead of preserving its world position.
  if (parent) root.GetTransform().SetParent(parent, false);
  engine::RectTransform& rootRect = engine::ui::RectOf(root);

  // The loading picture: the game's title over a dark backdrop, with a turning ring.
  engine::Image& panel = engine::ui::CreateImage("MainPanel", rootRect, {1080, 1920}, kBackdrop);
  engine::RectTransform& panelRect = engine::ui::RectOf(panel.GetGameObject());
  panelRect.Stretch();
  engine::Text& title = engine::ui::CreateText("Title", panelRect, {1000, 260}, "VEXMOOR", 150);
  title.SetColor(kTitle);
  engine::ui::RectOf(title.GetGameObject()).SetAnchoredPosition({0, 260});
  engine::Image& ring = engine::ui::CreateImage("Spinner", panelRect, {180, 180}, kSpinner);
  ring.SetType(engine::Image::Type::Filled);
  ring.SetFillMethod(engine::Image::FillMethod::Radial360);
  // The missing quarter is what makes the turning visible; a full disc of one colour would look
  // still.
  ring.SetFillAmount(0.75f);
  engine::ui::RectOf(ring.GetGameObject()).SetAnchoredPosition({0, -220});
  ring.GetGameObject().AddComponent<Core::SceneManagement::LoadingSpinner>();

  // The curtain over the picture: black, its opacity animated by the loaders.
  engine::Image& curtain =
      engine::ui::CreateImage("Fade", rootRect, {1080, 1920}, engine::Color::Black());
  engine::ui::RectOf(curtain.GetGameObject()).Stretch();
  auto& fade = curtain.GetGameObject().AddComponent<engine::CanvasGroup>();

  auto& screen = root.AddComponent<Core::SceneManagement::LoadingScreen>();
  // Set last, because both references must exist by now.
  engine::SetFields(screen, {{"_fade", fade}, {"_mainPanel", panel.GetGameObject()}});
  return root;
}

}  // namespace Scenes

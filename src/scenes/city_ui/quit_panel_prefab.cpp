/*
 * Builds the quit confirmation and the pause button that opens it. The panel is laid out in its
 * starting pose, with a clear veil and the card moved off by UI::QuitPanel::ABOVE, then given its
 * fields and click handlers, and hidden last. The confirmation has to be built first, because the
 * pause button takes a reference to it.
 */
#include "scenes/city_ui/quit_panel_prefab.h"

#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using namespace UiParts;

namespace {

const Color kQuit{0.93f, 0.33f, 0.36f, 1};

// Only x tells the two choices apart in place: at -200 and 200, with a width of 340, they leave a
// gap of 60 and stay 70 inside the card's edges. The caller subscribes the click.
engine::Button& ChoiceButton(const char* name, RectTransform& card, float x, const Color& color,
                             const char* text, const char* key) {
  engine::Button& button = FaceButton(name, card, {340, 150}, color, 70);
  RectTransform& rect = engine::ui::RectOf(button.GetGameObject());
  rect.SetAnchoredPosition({x, -150});
  Label("Label", rect, {300, 120}, text, 70, kText, key);
  return button;
}

}  // namespace

UI::QuitPanel& BuildQuitPanel(RectTransform& root) {
  RectTransform& panel = engine::ui::CreateElement("QuitPanel", root, {0, 0});
  panel.Stretch();
  Image& fade = engine::ui::CreateImage("Fade", panel, {0, 0}, Color::Black());
  fade.GetRectTransform()->Stretch();
  // Transparent at first; the panel gets the veil as "_fade" to darken it.
  fade.SetAlpha(0);
  fade.SetRaycastTarget(true);  // the frozen level takes no taps

  Image& card = Panel("Card", panel, {880, 560}, kCard, kGold, 70);
  card.SetRaycastTarget(true);
  RectTransform& cardRect = *card.GetRectTransform();
  cardRect.SetAnchoredPosition({0, UI::QuitPanel::ABOVE});
  Label("Title", cardRect, {800, 130}, "Leave the level?", 80, kGold, "QUIT_LEVEL")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 130});
  engine::Button& yes = ChoiceButton("QuitButton", cardRect, -200, kQuit, "Yes", "YES");
  engine::Button& no = ChoiceButton("ResumeButton", cardRect, 200, kGo, "No", "NO");

  engine::GameObject& object = panel.GetGameObject();
  auto& quit = object.AddComponent<UI::QuitPanel>();
  engine::SetFields(quit, {{"_panel", cardRect}, {"_fade", fade}});
  // The buttons call the component directly, so it must exist before they are wired.
  yes.OnClick.Subscribe(engine::Bound(quit, &UI::QuitPanel::Quit));
  no.OnClick.Subscribe(engine::Bound(quit, &UI::QuitPanel::Close));
  object.SetActive(false);
  return quit;
}

// The component sits on the button's own object and reaches the confirmation through "_quitPanel".
// The button is anchored by its right edge, 40 in from the right of the hud, with its middle 236
// below the top.
UI::PauseButton& BuildPauseButton(RectTransform& hud, UI::QuitPanel& quitPanel) {
  engine::Button& button = FaceButton("PauseButton", hud, {130, 130}, kPanel, 50);
  RectTransform& rect =
      Place(engine::ui::RectOf(button.GetGameObject()), kTopRight, {1, 0.5f}, {-40, -236});
  // Two upright bars.
  for (const float x : {-20.0f, 20.0f}) Block("Bar", rect, {24, 70}, {x, 0}, kText);
  auto& pause = rect.GetGameObject().AddComponent<UI::PauseButton>();
  engine::SetFields(pause, {{"_quitPanel", quitPanel}});
  return pause;
}

}  // namespace Scenes::CityUi

/*
 * Builds the settings panel in code, from its canvas down to its buttons, and adds the Settings
 * component that runs it. BuildSettingsPanel lays out a dimming image and a bordered panel of
 * rows, leaves both inactive, then hands the controls to Settings by field name and binds the
 * close and rate buttons. AddSettingsPanel builds on it for the laboratory: it gives Settings
 * callbacks that hide and show the mixer's interface, and makes the given button open the panel.
 * The callbacks hold handles and test them before each call, so a click that comes after its
 * target is gone does nothing.
 */
#include "scenes/prefabs/settings_panel_prefab.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "game/core/device/settings.h"
#include "game/laboratory/mixer/mixer.h"

namespace Scenes {

namespace {
using Core::Tools::Settings;
using engine::Color;
using engine::Vector2;

const Color kBorder{0.62f, 0.95f, 0.30f, 1};
const Color kPanel{0.16f, 0.10f, 0.28f, 1};
const Color kRow{0.23f, 0.16f, 0.38f, 1};
const Color kTitle{0.62f, 0.95f, 0.30f, 1};
const Color kLabel{0.96f, 0.94f, 1.0f, 1};
const Color kRate{0.98f, 0.78f, 0.18f, 1};
const Color kClose{0.93f, 0.33f, 0.36f, 1};
const Color kTrack{0.10f, 0.06f, 0.18f, 1};

constexpr Vector2 kPanelSize{900, 1160};
constexpr float kRowWidth = 780;
constexpr float kToggleSize = 130;

// The label is 780 - 2 * 130 = 520 wide, which leaves the right of the row free for a switch. It
// takes no raycasts, so it never stands between a tap and a control.
engine::Text& Label(engine::RectTransform& parent, const char* name, const char* text,
                    const Vector2& position, int size = 56) {
  engine::Text& label = engine::ui::CreateText(name, parent, {kRowWidth - 2 * kToggleSize, 110},
                                               text, size, engine::TextAnchor::MiddleLeft);
  label.SetColor(kLabel);
  label.SetFontStyle(engine::FontStyle::Bold);
  label.SetRaycastTarget(false);
  engine::ui::RectOf(label.GetGameObject()).SetAnchoredPosition(position);
  return label;
}

// Rows are placed by their height above or below the panel's centre. The returned rectangle is the
// parent of the row's controls, so their positions count from the row and move with it.
engine::RectTransform& Row(engine::RectTransform& panel, const char* name, float y, float height) {
  engine::Image& row = engine::ui::CreateImage(name, panel, {kRowWidth, height}, kRow);
  row.SetRaycastTarget(false);
  engine::RectTransform& rect = engine::ui::RectOf(row.GetGameObject());
  rect.SetAnchoredPosition({0, y});
  return rect;
}

// A switch with a mark that shows while it is on.
engine::Toggle& Switch(engine::RectTransform& row, const char* name) {
  engine::Toggle& toggle = engine::ui::CreateToggle(name, row, {kToggleSize, kToggleSize});
  engine::RectTransform& rect = engine::ui::RectOf(toggle.GetGameObject());
  // The centre lands at 780 / 2 - 130 / 2 - 30 = 295, so the switch ends at 360, 30 short of the
  // row's right edge at 390.
  rect.SetAnchoredPosition({kRowWidth / 2 - kToggleSize / 2 - 30, 0});
  if (engine::Graphic* mark = toggle.OnGraphic()) {
    mark->SetColor(kPanel);
    engine::RectTransform& markRect = *mark->GetRectTransform();
    // The tick is a child of the mark, not of the switch, so it belongs to the graphic that the
    // toggle shows for "on". A toggle without such a graphic gets no tick.
    engine::Text& tick =
        engine::ui::CreateText("Tick", markRect, {kToggleSize, kToggleSize}, "\u2713", 80);
    tick.SetColor(kLabel);
    tick.SetFontStyle(engine::FontStyle::Bold);
    tick.SetRaycastTarget(false);
  }
  return toggle;
}

}  // namespace

// Relies on CreateCanvas putting a CanvasScaler on the canvas, since it is used without a test.
// The scene owns what is built; the caller gets a reference to the root.
engine::GameObject& BuildSettingsPanel(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, SETTINGS_PANEL_PREFAB);
  canvas.SetSortingOrder(SETTINGS_PANEL_SORTING_ORDER);
  // Whole on the screen in a window of any shape: by the width in portrait, by the height wider.
  canvas.GetGameObject().GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
      engine::CanvasScaler::ScreenMatchMode::Expand);
  engine::GameObject& root = canvas.GetGameObject();
  if (parent) root.GetTransform().SetParent(parent, false);
  // Takes taps only while the panel is open (Settings::Open and Close switch it).
  root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
  engine::RectTransform& rootRect = engine::ui::RectOf(root);

  // The dimming behind the panel; it also swallows taps meant for the laboratory.
  engine::Image& fade = engine::ui::CreateImage("Fade", rootRect, {1080, 1920}, Color::Black());
  // Stretched over the canvas because Expand can make it wider or taller than 1080 x 1920, and a
  // fixed size would then leave strips uncovered.
  engine::ui::RectOf(fade.GetGameObject()).Stretch();
  // Fully transparent and inactive at first, so a closed panel neither darkens the screen nor
  // catches taps through this image.
  fade.SetAlpha(0);
  fade.GetGameObject().SetActive(false);

  engine::Image& frame = engine::ui::CreateImage("Panel", rootRect, kPanelSize, kBorder);
  engine::RectTransform& panelRect = engine::ui::RectOf(frame.GetGameObject());
  panelRect.SetAnchoredPosition({Settings::HIDDEN_X, 0});
  // The inner image is 16 smaller both ways, 884 x 1144, so 8 units of the frame's colour show on
  // each side as the border.
  engine::Image& inner =
      engine::ui::CreateImage("Inner", panelRect, kPanelSize - Vector2{16, 16}, kPanel);
  engine::RectTransform& body = engine::ui::RectOf(inner.GetGameObject());

  engine::Text& title = engine::ui::CreateText("Title", body, {kRowWidth, 140}, "SETTINGS", 92);
  title.SetColor(kTitle);
  title.SetFontStyle(engine::FontStyle::Bold);
  title.SetRaycastTarget(false);
  engine::ui::RectOf(title.GetGameObject()).SetAnchoredPosition({0, 460});

  engine::Button& close = engine::ui::CreateButton("CloseButton", body, {120, 120}, "X", kClose);
  engine::ui::RectOf(close.GetGameObject()).SetAnchoredPosition({kPanelSize.x / 2 - 90, 490});
  if (auto* cross = close.GetComponentInChildren<engine::Text>()) {
    cross->SetColor(kLabel);
    cross->SetFontStyle(engine::FontStyle::Bold);
  }

  // Volume: a label over the slider.
  engine::RectTransform& volumeRow = Row(body, "VolumeRow", 230, 250);
  // The label's centre is at -390 + 290 = -100. With a width of 520 it starts at -360, the same 30
  // units inside the row as the switches on the other side.
  Label(volumeRow, "VolumeLabel", "VOLUME", {-(kRowWidth / 2) + 290, 60});
  engine::Slider& slider = engine::ui::CreateSlider("VolumeSlider", volumeRow, {660, 56});
  engine::ui::RectOf(slider.GetGameObject()).SetAnchoredPosition({0, -50});
  // The graphic that the slider names as its target takes the light colour and the slider's own
  // image the dark one, so the two stand apart. Either may be absent.
  if (engine::Graphic* track = slider.TargetGraphic()) track->SetColor(kLabel);
  if (engine::Graphic* background = slider.GetComponent<engine::Image>())
    background->SetColor(kTrack);

  engine::RectTransform& muteRow = Row(body, "MuteRow", 0, 170);
  Label(muteRow, "MuteLabel", "MUTE", {-(kRowWidth / 2) + 290, 0});
  engine::Toggle& mute = Switch(muteRow, "MuteToggle");

  engine::RectTransform& vibroRow = Row(body, "VibroRow", -200, 170);
  Label(vibroRow, "VibroLabel", "NO VIBRATION", {-(kRowWidth / 2) + 290, 0});
  engine::Toggle& vibro = Switch(vibroRow, "VibroToggle");

  engine::Button& rate = engine::ui::CreateButton("RateButton", body, {560, 150}, "RATE US", kRate);
  engine::ui::RectOf(rate.GetGameObject()).SetAnchoredPosition({0, -420});

  // Only the frame is switched off, not the root, so the Settings component added below sits on an
  // object that stays active while the panel is hidden.
  frame.GetGameObject().SetActive(false);

  auto& settings = root.AddComponent<Settings>();
  // The fields are found by their text names, so a field renamed in Settings must be renamed here
  // too; the compiler does not tie the two together.
  engine::SetFields(settings, {{"_fade", fade},
                               {"_panel", panelRect},
                               {"_musicToggle", mute},
                               {"_vibroToggle", vibro},
                               {"_volumeSlider", slider}});
  engine::Handle<Settings> handle(settings);
  close.OnClick.Subscribe([handle] {
    if (handle) handle->Close();
  });
  rate.OnClick.Subscribe([handle] {
    if (handle) handle->RateMe();
  });
  return root;
}

// Meant to be called once for a scene: another call would build a second panel and subscribe a
// second opener to the same button.
Settings& AddSettingsPanel(engine::Scene& scene, Labaratory::MainComputer::Mixer& mixer,
                           engine::Button& openButton) {
  auto& settings = *BuildSettingsPanel(scene, nullptr).GetComponent<Settings>();
  engine::Handle<Labaratory::MainComputer::Mixer> machine(&mixer);
  // The order of the two callbacks matters, as both have the same shape: the first hides the
  // mixer's interface, the second brings it back.
  settings.SetMixerControls(
      [machine] {
        if (machine) machine->HideUI();
      },
      [machine] {
        if (machine) machine->ShowUI();
      });
  engine::Handle<Settings> panel(&settings);
  openButton.OnClick.Subscribe([panel] {
    if (panel) panel->Open();
  });
  return settings;
}

}  // namespace Scenes

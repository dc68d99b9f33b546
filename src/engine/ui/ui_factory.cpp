/*
 * Builds interface objects in layers: an element is an object with a RectTransform under a parent,
 * an image or a text adds a graphic to an element, and buttons, toggles and sliders combine
 * several of these. The composite controls sit on the same object as their background image, and
 * their inner parts are children that do not take ray casts.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/layers.h"
#include "engine/core/scene.h"

namespace engine::ui {
namespace {
GameObject& NewElement(std::string name, RectTransform& parent) {
  // The parent's scene is dereferenced, so the parent has to belong to one already.
  GameObject& obj = parent.GetScene()->CreateObject(std::move(name), &parent.GetTransform());
  obj.SetLayer(parent.GetGameObject().Layer());
  obj.AddComponent<RectTransform>();
  return obj;
}
}  // namespace

RectTransform& RectOf(GameObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

Canvas& CreateCanvas(Scene& scene, std::string name, RenderMode mode) {
  GameObject& obj = scene.CreateObject(std::move(name));
  obj.SetLayer(Layers::kUI);
  // The layout of screen canvases passes over one that has no RectTransform.
  obj.AddComponent<RectTransform>();
  Canvas& canvas = obj.AddComponent<Canvas>();
  canvas.SetRenderMode(mode);
  // World canvases are not fitted to the screen, so a scaler would have no effect on them.
  if (mode != RenderMode::WorldSpace) obj.AddComponent<CanvasScaler>();
  return canvas;
}

RectTransform& CreateElement(std::string name, RectTransform& parent, const Vector2& size,
                             const Vector2& anchoredPosition) {
  RectTransform& r = *NewElement(std::move(name), parent).GetComponent<RectTransform>();
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(anchoredPosition);
  return r;
}

Image& CreateImage(std::string name, RectTransform& parent, const Vector2& size,
                   const Color& color) {
  RectTransform& r = CreateElement(std::move(name), parent, size);
  Image& image = r.GetGameObject().AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Text& CreateText(std::string name, RectTransform& parent, const Vector2& size, std::string text,
                 int fontSize, TextAnchor alignment) {
  RectTransform& r = CreateElement(std::move(name), parent, size);
  Text& t = r.GetGameObject().AddComponent<Text>();
  t.SetText(std::move(text));
  t.SetFontSize(fontSize);
  t.SetAlignment(alignment);
  return t;
}

Button& CreateButton(std::string name, RectTransform& parent, const Vector2& size,
                     std::string label, const Color& color) {
  Image& image = CreateImage(std::move(name), parent, size, color);
  RectTransform& r = *image.GetRectTransform();
  Button& button = r.GetGameObject().AddComponent<Button>();
  button.SetTargetGraphic(&image);
  if (!label.empty()) {
    // The font takes 45% of the height, cut to a whole number: a height of 50 gives 22.
    // SetFontSize raises anything below 1 to 1.
    Text& text = CreateText("Label", r, size, std::move(label), static_cast<int>(size.y * 0.45f),
                            TextAnchor::MiddleCenter);
    text.GetRectTransform()->Stretch();
    text.SetColor(Color::Black());
    // Lets the pointer hit the image on the button's own object instead of the label.
    text.SetRaycastTarget(false);
  }
  return button;
}

Toggle& CreateToggle(std::string name, RectTransform& parent, const Vector2& size, bool on) {
  Image& background = CreateImage(std::move(name), parent, size, {0.25f, 0.79f, 0.95f, 1});
  RectTransform& r = *background.GetRectTransform();
  // The check mark needs an object of its own, because the toggle shows and hides it by switching
  // that whole object.
  Image& check = CreateImage("Checkmark", r, size * 0.6f, Color::White());
  check.SetRaycastTarget(false);
  Toggle& toggle = r.GetGameObject().AddComponent<Toggle>();
  toggle.SetTargetGraphic(&background);
  toggle.SetOnGraphic(&check);
  // Runs after the graphic is assigned, so the check mark takes on the starting state without
  // raising the event.
  toggle.SetIsOnWithoutNotify(on);
  return toggle;
}

Slider& CreateSlider(std::string name, RectTransform& parent, const Vector2& size, float value) {
  Image& background = CreateImage(std::move(name), parent, size, {0.3f, 0.3f, 0.3f, 1});
  RectTransform& r = *background.GetRectTransform();
  // Fill and handle each get an area as parent, because the slider places them by anchors relative
  // to their parent and reads the pointer against the handle's area.
  RectTransform& fillArea = CreateElement("Fill Area", r, {0, 0});
  fillArea.Stretch();
  Image& fill = CreateImage("Fill", fillArea, {0, 0}, {0.25f, 0.79f, 0.95f, 1});
  fill.GetRectTransform()->Stretch();
  fill.SetRaycastTarget(false);
  RectTransform& handleArea = CreateElement("Handle Slide Area", r, {0, 0});
  handleArea.Stretch();
  // Only the width comes from the size: a slider 50 high gets a handle 60 wide. The slider sets
  // the handle's vertical anchors to 0 and 1, so its height follows the area.
  Image& handle = CreateImage("Handle", handleArea, {size.y * 1.2f, 0}, Color::White());
  handle.SetRaycastTarget(false);
  Slider& slider = r.GetGameObject().AddComponent<Slider>();
  // The pressed and disabled tints go to the handle, while the background keeps its colour.
  slider.SetTargetGraphic(&handle);
  slider.SetFillRect(fill.GetRectTransform());
  slider.SetHandleRect(handle.GetRectTransform());
  // Clamped to the slider's default range of 0 to 1.
  slider.SetValueWithoutNotify(value);
  return slider;
}

}  // namespace engine::ui

#pragma once
// Shortcuts for scene builders: interface objects on the "UI" layer with their RectTransform.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

// A root canvas with a scaler from the 1080 x 1920 reference (screen canvases only).
Canvas& CreateCanvas(Scene& scene, std::string name,
                     RenderMode mode = RenderMode::ScreenSpaceOverlay);
// A plain element under parent, anchored at the parent's centre.
RectTransform& CreateElement(std::string name, RectTransform& parent,
                             const Vector2& size = {100, 100},
                             const Vector2& anchoredPosition = {0, 0});
Image& CreateImage(std::string name, RectTransform& parent, const Vector2& size,
                   const Color& color = Color::White());
Text& CreateText(std::string name, RectTransform& parent, const Vector2& size, std::string text,
                 int fontSize = 40, TextAnchor alignment = TextAnchor::MiddleCenter);
// An image with a button and a centred label (the label does not take taps).
Button& CreateButton(std::string name, RectTransform& parent, const Vector2& size,
                     std::string label, const Color& color = Color::White());
// A switch: a background image and a check image shown while on.
Toggle& CreateToggle(std::string name, RectTransform& parent, const Vector2& size, bool on = false);
// A left-to-right slider with a background, a fill and a handle.
Slider& CreateSlider(std::string name, RectTransform& parent, const Vector2& size, float value = 0);

RectTransform& RectOf(GameObject& object);

}  // namespace engine::ui

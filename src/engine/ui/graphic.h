#pragma once
// An interface element that draws: colour (with opacity), whether taps hit it, and its triangles in
// its own rectangle's space.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace engine {

class Canvas;
class GlyphAtlas;
class RectTransform;

// What an element may need while building its triangles.
struct UiPopulateContext {
  float pixelsPerUnit = 1;  // screen pixels per unit of the element's rectangle
  GlyphAtlas* glyphs = nullptr;
};

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // Multiplied into the colour when drawn; buttons use it for their pressed and disabled looks.
  Color Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

  // Appends triangles in the element's own space (colours not yet multiplied by the canvas
  // groups' alpha) and returns the texture they sample (empty: plain white).
  virtual TexturePtr Populate(std::vector<UiVertex>& out, const UiPopulateContext& context) = 0;
  // Whether a point of the element's own space hits it; the whole rectangle unless a kind of
  // element says otherwise.
  virtual bool HitsLocalPoint(const Vector2& point) const;

 protected:
  Color color_ = Color::White();

 private:
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine

/*
 * Lays a string out in pixels and emits it as textured quads in canvas units. Populate picks the
 * atlas and the pixel density, gathers the settings, asks LaidOut for the cached layout and scales
 * each glyph back to units. The preferred sizes measure afresh at one pixel per unit and leave
 * that cache alone.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GlyphAtlas& Text::Glyphs() const {
  if (World* w = GetWorld())
    if (RenderSystem* rs = w->Get<RenderSystem>()) return rs->Glyphs();
  // The fallback without a render system is shared by all such texts. Static locals are destroyed
  // in reverse order, so the font outlives the atlas built from it.
  static FixedPitchFont font;
  static GlyphAtlas atlas(font, 16, 16);
  return atlas;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layoutStale_ = true;
}

const TextLayout& Text::LaidOut(const TextSettings& settings, GlyphAtlas& atlas) {
  if (layoutStale_ || !(settings == layoutSettings_) || &atlas != layoutAtlas_ ||
      atlas.Generation() != layoutGeneration_) {
    LayOutText(text_, settings, atlas, layout_);
    layoutStale_ = false;
    layoutSettings_ = settings;
    layoutAtlas_ = &atlas;
    // Read after laying out, so a generation change caused by the layout itself does not force
    // another one on the next call.
    layoutGeneration_ = atlas.Generation();
  }
  return layout_;
}

TextSettings Text::Settings(float pixelsPerUnit, const Vector2& rectSize) const {
  TextSettings s;
  // Size 14 at 1.5 pixels per unit gives 21 pixels; tiny scales stop at 1.
  s.pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * pixelsPerUnit)));
  s.style = fontStyle_;
  s.anchor = alignment_;
  s.wrap = horizontal_ == HorizontalOverflow::Wrap;
  s.truncate = vertical_ == VerticalOverflow::Truncate;
  s.lineSpacing = lineSpacing_;
  s.box = rectSize * pixelsPerUnit;
  return s;
}

float Text::PreferredWidth() const {
  const RectTransform* rt = GetRectTransform();
  TextSettings s = Settings(1, rt ? rt->Size() : Vector2(0));
  s.wrap = false;
  return MeasureText(text_, s, Glyphs()).x;
}

float Text::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  return MeasureText(text_, Settings(1, rt ? rt->Size() : Vector2(0)), Glyphs()).y;
}

TexturePtr Text::Populate(std::vector<UiVertex>& out, const UiPopulateContext& context) {
  const RectTransform* rt = GetRectTransform();
  if (!rt || text_.empty()) return nullptr;
  GlyphAtlas& atlas = context.glyphs ? *context.glyphs : Glyphs();
  // Keeps a density of zero or near it out of the division for k.
  const float ppu = context.pixelsPerUnit > 1e-4f ? context.pixelsPerUnit : 1.0f;
  const Rect r = rt->GetRect();
  const TextLayout& layout = LaidOut(Settings(ppu, {r.width, r.height}), atlas);
  const float k = 1.0f / ppu;
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphInfo& info = g.glyph->info;
    // Pen and glyph offsets are in pixels with y upwards, so the lower edge is the top minus the
    // height. At 2 pixels per unit k is 0.5, and a glyph 10 pixels wide covers 5 units.
    const float x0 = r.x + (g.pen.x + static_cast<float>(info.left)) * k;
    const float y1 = r.y + (g.pen.y + static_cast<float>(info.top)) * k;
    const float x1 = x0 + static_cast<float>(info.width) * k;
    const float y0 = y1 - static_cast<float>(info.height) * k;
    const Rect& uv = g.glyph->uv;
    const UiVertex v[4] = {{{x0, y0, 0}, {uv.x, uv.y}, color_},
                           {{x0, y1, 0}, {uv.x, uv.y + uv.height}, color_},
                           {{x1, y1, 0}, {uv.x + uv.width, uv.y + uv.height}, color_},
                           {{x1, y0, 0}, {uv.x + uv.width, uv.y}, color_}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, written as six plain vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(v[i]);
  }
  return atlas.GetTexture();
}

}  // namespace engine

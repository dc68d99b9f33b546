#pragma once
// A text label (UTF-8, Latin and Cyrillic) in the bundled font: size in canvas units, colour,
// alignment inside the rectangle, wrapping at the rectangle's width or running over it, lines that
// do not fit the height cut off or shown.

#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
  enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  HorizontalOverflow GetHorizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalOverflow o) { horizontal_ = o; }
  VerticalOverflow GetVerticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalOverflow o) { vertical_ = o; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

  // The size the text needs unwrapped (width) and at the rectangle's width (height), in canvas
  // units.
  float PreferredWidth() const;
  float PreferredHeight() const;

  TexturePtr Populate(std::vector<UiVertex>& out, const UiPopulateContext& context) override;

 private:
  TextSettings Settings(float pixelsPerUnit, const Vector2& rectSize) const;
  GlyphAtlas& Glyphs() const;
  // The layout of the text for these settings, laid out again only when the text, the settings
  // or the atlas changed since the last frame.
  const TextLayout& LaidOut(const TextSettings& settings, GlyphAtlas& atlas);

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1;

  TextLayout layout_;
  bool layoutStale_ = true;
  TextSettings layoutSettings_;
  const GlyphAtlas* layoutAtlas_ = nullptr;
  std::uint64_t layoutGeneration_ = 0;
};

}  // namespace engine

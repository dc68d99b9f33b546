/*
 * Computes the metrics as fixed shares of the pixel size, whatever the style, so text can be laid
 * out without glyph images.
 */
#include "engine/render/font.h"

namespace engine {

FontMetrics FixedPitchFont::Metrics(int pixelSize, FontStyle) {
  const float px = static_cast<float>(pixelSize);
  return {0.76f * px, 0.24f * px, 1.16f * px};
}

bool FixedPitchFont::Glyph(char32_t codePoint, int pixelSize, FontStyle, GlyphInfo& info) {
  if (codePoint < 0x20 || codePoint == 0x7F) return false;
  info = {};
  info.advance = 0.6f * static_cast<float>(pixelSize);
  return true;
}

bool FixedPitchFont::Rasterize(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info,
                               std::vector<std::uint8_t>& coverage) {
  coverage.clear();
  // Fills info for a printable code point although nothing is drawn, so the caller still gets the
  // advance.
  Glyph(codePoint, pixelSize, style, info);
  return false;
}

}  // namespace engine

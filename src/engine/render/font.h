#pragma once
// Glyph metrics and bitmaps of the bundled font at pixel sizes, as a backend provides them.

#include <cstdint>
#include <vector>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1 };

struct FontMetrics {
  float ascent = 0;      // above the baseline
  float descent = 0;     // below the baseline, positive
  float lineHeight = 0;  // baseline to baseline
};

struct GlyphInfo {
  float advance = 0;
  // Bitmap placement relative to the pen on the baseline: left edge, top edge above the baseline.
  int left = 0, top = 0;
  int width = 0, height = 0;
};

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  virtual FontMetrics Metrics(int pixelSize, FontStyle style) = 0;
  // False when the font has no glyph for the code point.
  virtual bool Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info) = 0;
  // Coverage bytes, info.width x info.height, rows top-down. False when there is nothing to draw.
  virtual bool Rasterize(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info,
                         std::vector<std::uint8_t>& coverage) = 0;
};

// Metrics of a plain fixed-pitch face (0.6 em advance) with no bitmaps: used to lay out text where
// no font backend is installed (headless runs), so sizes and wrapping still behave.
class FixedPitchFont : public FontRasterizer {
 public:
  FontMetrics Metrics(int pixelSize, FontStyle style) override;
  bool Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info) override;
  bool Rasterize(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info,
                 std::vector<std::uint8_t>& coverage) override;
};

}  // namespace engine

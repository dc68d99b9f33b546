#pragma once
// Glyphs of the bundled DejaVu font through SDL2_ttf.

#include <string>
#include <vector>

#include "engine/render/font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfFont : public FontRasterizer {
 public:
  // Opens DejaVuSans.ttf and DejaVuSans-Bold.ttf from the first folder that has them.
  explicit TtfFont(const std::vector<std::string>& folders);
  ~TtfFont() override;
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  bool IsOpen() const { return fonts_[0] != nullptr; }
  const std::string& Error() const { return error_; }

  FontMetrics Metrics(int pixelSize, FontStyle style) override;
  bool Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info) override;
  bool Rasterize(char32_t codePoint, int pixelSize, FontStyle style, GlyphInfo& info,
                 std::vector<std::uint8_t>& coverage) override;

 private:
  TTF_Font* At(int pixelSize, FontStyle style);

  TTF_Font* fonts_[2] = {nullptr, nullptr};
  int sizes_[2] = {0, 0};
  bool ttfStarted_ = false;
  std::string error_;
};

}  // namespace engine

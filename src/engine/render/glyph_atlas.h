#pragma once
// Glyphs rasterized once per code point, pixel size and style, packed in rows into one texture
// (white, coverage in alpha). When the texture is full it grows up to 4096 pixels high; past that
// it starts over at the next frame.

#include <cstdint>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

struct AtlasGlyph {
  GlyphInfo info;
  engine::Rect uv;       // in the atlas texture; empty for glyphs without a bitmap (spaces)
  bool present = false;  // the font has the glyph
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(FontRasterizer& fonts, int width = 1024, int height = 512);

  FontRasterizer& Fonts() const { return *fonts_; }
  FontMetrics Metrics(int pixelSize, FontStyle style);
  const AtlasGlyph& Get(char32_t codePoint, int pixelSize, FontStyle style);
  const TexturePtr& GetTexture() const { return texture_; }
  // Starts over if the last frame overflowed the largest texture.
  void BeginFrame();
  std::size_t GlyphCount() const { return glyphs_.size(); }
  // Changes when the atlas starts over; glyph pointers of an older generation are gone.
  std::uint64_t Generation() const { return generation_; }

 private:
  bool Pack(int w, int h, int& x, int& y);
  void Restart();

  FontRasterizer* fonts_;
  TexturePtr texture_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  std::unordered_map<std::uint32_t, FontMetrics> metrics_;
  int width_, initialHeight_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool overflowed_ = false;
  std::uint64_t generation_ = 1;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace engine

/*
 * Get looks a glyph up by key and on a miss rasterizes it, lets Pack find a place and copies the
 * coverage into the texture's alpha. Pack fills shelves from left to right and doubles the
 * texture's height when they run out. When Pack finds no room, Get sets overflowed_ and the next
 * BeginFrame empties the atlas, so BeginFrame belongs before a frame's first Get.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kMaxHeight = 4096;
constexpr int kPadding = 1;

// The code point takes bits 0 to 31, the size 32 to 47 and the style those from 48. Get clamps the
// size to 512, so it stays in its field, and bit 63 is left for overflow entries.
std::uint64_t GlyphKey(char32_t c, int px, FontStyle style) {
  return static_cast<std::uint64_t>(c) | (static_cast<std::uint64_t>(px) << 32) |
         (static_cast<std::uint64_t>(style) << 48);
}
}  // namespace

GlyphAtlas::GlyphAtlas(FontRasterizer& fonts, int width, int height)
    : fonts_(&fonts), width_(width), initialHeight_(height) {
  texture_ = std::make_shared<Texture>(width_, initialHeight_, Color{1, 1, 1, 0});
  texture_->SetName("GlyphAtlas");
}

FontMetrics GlyphAtlas::Metrics(int pixelSize, FontStyle style) {
  const auto key =
      static_cast<std::uint32_t>(pixelSize) | (static_cast<std::uint32_t>(style) << 16);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  FontMetrics m = fonts_->Metrics(pixelSize, style);
  metrics_.emplace(key, m);
  return m;
}

void GlyphAtlas::BeginFrame() {
  if (overflowed_) Restart();
}

void GlyphAtlas::Restart() {
  glyphs_.clear();
  ++generation_;
  texture_->Reset(
      width_, initialHeight_,
      std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * initialHeight_ * 4, 0));
  auto& px = texture_->MutablePixels();
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  shelfX_ = shelfY_ = kPadding;
  shelfHeight_ = 0;
  overflowed_ = false;
}

bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  // Without this test a glyph that is too wide would move to a new shelf and still run past the
  // end of the row.
  if (w + 2 * kPadding > width_) return false;
  for (;;) {
    if (shelfX_ + w + kPadding > width_) {
      shelfY_ += shelfHeight_ + kPadding;
      shelfX_ = kPadding;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding <= texture_->Height()) break;
    const int oldHeight = texture_->Height();
    if (oldHeight >= kMaxHeight) return false;
    // Grow upwards: rows keep their place, texture coordinates shrink with the new height.
    const int newHeight = std::min(oldHeight * 2, kMaxHeight);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * newHeight * 4, 0);
    std::memcpy(pixels.data(), texture_->Pixels().data(), texture_->Pixels().size());
    for (std::size_t i = texture_->Pixels().size(); i < pixels.size(); i += 4)
      pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    texture_->Reset(width_, newHeight, std::move(pixels));
    // Growing from 512 to 1024 gives 0.5: a glyph at row 128 goes from v 0.25 to 0.125 and still
    // covers the same pixels.
    const float k = static_cast<float>(oldHeight) / static_cast<float>(newHeight);
    for (auto& [key, g] : glyphs_) {
      g.uv.y *= k;
      g.uv.height *= k;
    }
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t c, int pixelSize, FontStyle style) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const std::uint64_t key = GlyphKey(c, pixelSize, style);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  AtlasGlyph g;
  GlyphInfo info;
  // A buffer shorter than width times height counts as no bitmap, or the copy below would read
  // past its end.
  if (fonts_->Rasterize(c, pixelSize, style, info, scratch_) && info.width > 0 && info.height > 0 &&
      scratch_.size() >= static_cast<std::size_t>(info.width) * info.height) {
    g.present = true;
    g.info = info;
    int x = 0, y = 0;
    if (Pack(info.width, info.height, x, y)) {
      auto& px = texture_->MutablePixels();
      for (int row = 0; row < info.height; ++row) {
        // Coverage rows run top-down, texture rows bottom-up.
        const int ty = y + info.height - 1 - row;
        for (int col = 0; col < info.width; ++col)
          px[(static_cast<std::size_t>(ty) * width_ + x + col) * 4 + 3] =
              scratch_[static_cast<std::size_t>(row) * info.width + col];
      }
      texture_->Apply();
      // The height is read only now, as Pack may have grown the texture.
      const float W = static_cast<float>(width_), H = static_cast<float>(texture_->Height());
      g.uv = {x / W, y / H, info.width / W, info.height / H};
    } else {
      // No room this frame: the glyph keeps its advance and shows nothing until the restart.
      overflowed_ = true;
      g.info.width = g.info.height = 0;
      // The flipped top bit keeps this entry off the glyph's real key, so the next Get misses and
      // tries to pack again.
      return glyphs_.emplace(key ^ (1ull << 63), g).first->second;
    }
  } else {
    g.present = fonts_->Glyph(c, pixelSize, style, info);
    g.info = info;
    g.info.width = g.info.height = 0;
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine

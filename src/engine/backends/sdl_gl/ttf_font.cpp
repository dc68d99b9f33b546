/*
 * Opens a regular and a bold face and turns single characters into metrics and coverage bitmaps.
 * Metrics, Glyph and Rasterize get their face through At, which resizes the shared font handle in
 * place, so a handle is good only for the size asked last. Rasterize builds on Glyph: it takes the
 * advance and left bearing from there, then replaces the box with the one measured from the drawn
 * pixels.
 */
#include "engine/backends/sdl_gl/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace engine {

TtfFont::TtfFont(const std::vector<std::string>& folders) {
  if (TTF_Init() != 0) {
    error_ = std::string("font library: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  // A folder whose regular face will not open is passed over; its error stays unless a later
  // folder succeeds and clears it.
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const std::filesystem::path regular = std::filesystem::path(folder) / files[0];
    std::error_code ec;
    if (!std::filesystem::exists(regular, ec)) continue;
    fonts_[0] = TTF_OpenFont(regular.string().c_str(), 16);
    if (!fonts_[0]) {
      error_ = std::string("cannot open ") + regular.string() + ": " + TTF_GetError();
      continue;
    }
    const std::filesystem::path bold = std::filesystem::path(folder) / files[1];
    // May be null without being an error, since At then uses the regular face.
    fonts_[1] = TTF_OpenFont(bold.string().c_str(), 16);
    // Must match the size given to TTF_OpenFont, because At resizes only when the recorded size
    // differs.
    sizes_[0] = sizes_[1] = 16;
    error_.clear();
    break;
  }
  if (!fonts_[0] && error_.empty()) error_ = "DejaVuSans.ttf not found";
  for (TTF_Font* f : fonts_)
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
}

TtfFont::~TtfFont() {
  // Faces are closed before TTF_Quit, which shuts down the library they belong to.
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TtfFont::At(int pixelSize, FontStyle style) {
  // Bold falls back to the regular face when its file is missing.
  int i = (style == FontStyle::Bold && fonts_[1]) ? 1 : 0;
  TTF_Font* f = fonts_[i];
  if (!f) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  // The new size is recorded only when the change succeeds, so a failed one is tried again at the
  // next call.
  if (sizes_[i] != pixelSize && TTF_SetFontSize(f, pixelSize) == 0) sizes_[i] = pixelSize;
  return f;
}

FontMetrics TtfFont::Metrics(int pixelSize, FontStyle style) {
  TTF_Font* f = At(pixelSize, style);
  if (!f) return FixedPitchFont().Metrics(pixelSize, style);
  // SDL_ttf gives the descent as a negative number below the baseline; it is negated into a
  // positive depth.
  return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
          static_cast<float>(TTF_FontLineSkip(f))};
}

bool TtfFont::Glyph(char32_t c, int pixelSize, FontStyle style, GlyphInfo& info) {
  info = {};
  TTF_Font* f = At(pixelSize, style);
  if (!f || !TTF_GlyphIsProvided32(f, c)) return false;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  info.advance = static_cast<float>(advance);
  info.left = minx;
  info.top = maxy;
  return true;
}

bool TtfFont::Rasterize(char32_t c, int pixelSize, FontStyle style, GlyphInfo& info,
                        std::vector<std::uint8_t>& coverage) {
  coverage.clear();
  if (!Glyph(c, pixelSize, style, info)) return false;
  TTF_Font* f = At(pixelSize, style);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
  if (!s) return false;
  // Converted when needed so that alpha can be read from the top byte of a 32-bit pixel; a
  // conversion makes a second surface, freed separately below.
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  bool drawn = false;
  if (argb && SDL_LockSurface(argb) == 0) {
    // The glyph sits in a cell whose top is the ascent line and whose left edge is the pen
    // (or the glyph's left edge when it reaches left of the pen); keep only its inked box.
    const int w = argb->w, h = argb->h;
    // The box starts inside out, so a glyph without ink, such as a space, fails the test below:
    // the result is false with empty coverage, yet info keeps its advance.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    auto alpha = [&](int x, int y) {
      const auto* row = static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::ptrdiff_t>(y) * argb->pitch;
      return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (alpha(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0 && y1 >= y0) {
      info.width = x1 - x0 + 1;
      info.height = y1 - y0 + 1;
      // With a left bearing of -2 the cell starts at -2, so ink in column 0 gives left -2; with a
      // bearing of 3 the cell starts at the pen and the ink's own column 3 gives 3.
      info.left = x0 + std::min(0, info.left);
      // Height of the top inked row above the baseline: ascent 15 and first inked row 4 give 11.
      info.top = TTF_FontAscent(f) - y0;
      coverage.resize(static_cast<std::size_t>(info.width) * info.height);
      for (int y = 0; y < info.height; ++y)
        for (int x = 0; x < info.width; ++x)
          coverage[static_cast<std::size_t>(y) * info.width + x] = alpha(x0 + x, y0 + y);
      drawn = true;
    }
    SDL_UnlockSurface(argb);
  }
  if (argb && argb != s) SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  return drawn;
}

}  // namespace engine

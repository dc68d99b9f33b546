/*
 * Turns UTF-8 text into positioned glyphs, or only into a size. The text is decoded to code
 * points, broken into lines by summing glyph advances from the atlas, and then each line is given
 * a pen position from the anchor and the font metrics. Laying out and measuring share the decoder
 * and the line breaker. Lines refer to the decoded code points by index, so they mean nothing
 * without that same string.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/glyph_atlas.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

float Advance(GlyphAtlas& atlas, char32_t c, const TextSettings& s) {
  return atlas.Get(c, s.pixelSize, s.style).info.advance;
}

// Breaks the text into lines.
void BreakLines(const std::u32string& text, const TextSettings& s, GlyphAtlas& atlas, bool wrap,
                std::vector<TextLine>& lines) {
  lines.clear();
  const float limit = s.box.x;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // The bound includes n so that a text ending in a line break still gets its empty last line:
  // "a\n" gives the lines [0, 1) and [2, 2).
  while (i <= n) {
    TextLine line;
    line.begin = i;
    float width = 0;
    std::size_t lastBreak = std::string::npos;  // index of the space a break may replace
    float widthAtBreak = 0;
    std::size_t j = i;
    bool hardBreak = false;
    for (; j < n; ++j) {
      const char32_t c = text[j];
      if (c == U'\n') {
        hardBreak = true;
        break;
      }
      if (c == U'\r') continue;
      const float adv = Advance(atlas, c, s);
      if (IsSpace(c)) {
        // The width is taken before the space is added, so a line broken here does not count it.
        // Spaces themselves never trigger a wrap; they may run past the limit.
        lastBreak = j;
        widthAtBreak = width;
      } else if (wrap && width + adv > limit + 1e-3f && j > line.begin) {
        // Requiring j to be past the line's start leaves at least one code point on each line, so
        // the loop advances even when the box is narrower than a glyph.
        break;
      }
      width += adv;
    }
    if (j >= n || hardBreak) {
      line.end = j;
      line.width = width;
      lines.push_back(line);
      if (j >= n) break;
      i = j + 1;
      continue;
    }
    // Soft break: at the last space, or inside a word too long for a line of its own.
    if (lastBreak != std::string::npos && lastBreak > line.begin) {
      // With a limit of 50 and 10 per character, "aaa bbb" overflows at index 5, goes back to the
      // space at index 3, keeps [0, 3) with width 30 and resumes at index 4.
      line.end = lastBreak;
      line.width = widthAtBreak;
      i = lastBreak + 1;
    } else {
      line.end = j;
      line.width = width;
      i = j;
    }
    lines.push_back(line);
    while (i < n && IsSpace(text[i])) ++i;
    if (i >= n) break;
  }
  // Trailing spaces do not count for alignment.
  for (TextLine& l : lines) {
    while (l.end > l.begin && IsSpace(text[l.end - 1])) {
      l.width -= Advance(atlas, text[l.end - 1], s);
      --l.end;
    }
    l.width = std::max(l.width, 0.0f);
  }
}

// Column and Row depend on the enum's numbering, three anchors to a row: MiddleRight is 5, so
// column 2 and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  // A code point takes at least one byte, so the byte count is enough room for the whole result.
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    int len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    }
    // A stray continuation byte or a lead byte of 0xF8 and above leaves len at 0. The length is
    // checked before the loop below reads ahead, so a sequence cut off by the end of the text is
    // never read past it.
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((p[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (p[i + static_cast<std::size_t>(k)] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 80 decodes to 0, which is below the two-byte minimum of 0x80.
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so valid text right after a broken sequence survives: E2 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
}

TextLayout LayOutText(std::string_view utf8, const TextSettings& s, GlyphAtlas& atlas) {
  TextLayout out;
  LayOutText(utf8, s, atlas, out);
  return out;
}

// The placed glyphs point at the entries the atlas returned, so the layout is usable only as long
// as the atlas keeps them.
void LayOutText(std::string_view utf8, const TextSettings& s, GlyphAtlas& atlas, TextLayout& out) {
  out.glyphs.clear();
  out.size = {0, 0};
  out.lineCount = 0;
  std::u32string& text = out.codePoints;
  std::vector<TextLine>& lines = out.lines;
  DecodeUtf8(utf8, text);
  lines.clear();
  // Past this point there is at least one line, which the size() - 1 below needs to avoid wrapping
  // around.
  if (text.empty()) return;
  BreakLines(text, s, atlas, s.wrap, lines);
  const FontMetrics m = atlas.Metrics(s.pixelSize, s.style);
  const float lineHeight = m.lineHeight * s.lineSpacing;
  // A box 50 high with lines of 20 fits 2 of them. The small tolerance keeps rounding from
  // dropping a line that fits exactly.
  if (s.truncate && lineHeight > 0) {
    // Lines past the box's height are dropped; the first line always shows.
    const auto fit =
        static_cast<std::size_t>(std::max(1.0f, std::floor(s.box.y / lineHeight + 1e-3f)));
    if (lines.size() > fit) lines.resize(fit);
  }
  // The first line counts with its ascent and descent, each further one with a full line height:
  // three lines of 20 with ascent 12 and descent 4 make 40 + 16 = 56.
  const float blockHeight =
      lineHeight * static_cast<float>(lines.size() - 1) + m.ascent + m.descent;
  // The y of the block's upper edge, with y pointing up. A block of 56 centred in a box of 100
  // starts at 78, leaving 22 above and 22 below.
  float top = s.box.y;
  if (Row(s.anchor) == 1)
    top = (s.box.y + blockHeight) * 0.5f;
  else if (Row(s.anchor) == 2)
    top = blockHeight;

  float widest = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    widest = std::max(widest, line.width);
    float x = 0;
    if (Column(s.anchor) == 1)
      x = (s.box.x - line.width) * 0.5f;
    else if (Column(s.anchor) == 2)
      x = s.box.x - line.width;
    const float baseline = top - m.ascent - lineHeight * static_cast<float>(li);
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const char32_t c = text[k];
      if (c == U'\r') continue;
      const AtlasGlyph& g = atlas.Get(c, s.pixelSize, s.style);
      // Glyphs without a width have nothing to draw and only move the pen.
      if (g.info.width > 0) out.glyphs.push_back({&g, {x, baseline}});
      x += g.info.advance;
    }
  }
  out.lineCount = static_cast<int>(lines.size());
  out.size = {widest, blockHeight};
}

// Breaks the text twice, first unwrapped for the width and then with the caller's wrap setting for
// the line count. Truncation is not applied, so the height can exceed what LayOutText reports for
// the same settings.
Vector2 MeasureText(std::string_view utf8, const TextSettings& s, GlyphAtlas& atlas) {
  const std::u32string text = DecodeUtf8(utf8);
  if (text.empty()) return {0, 0};
  const FontMetrics m = atlas.Metrics(s.pixelSize, s.style);
  const float lineHeight = m.lineHeight * s.lineSpacing;
  std::vector<TextLine> lines;
  BreakLines(text, s, atlas, false, lines);
  float widest = 0;
  for (const TextLine& l : lines) widest = std::max(widest, l.width);
  BreakLines(text, s, atlas, s.wrap, lines);
  const std::size_t count = lines.size();
  return {widest, lineHeight * static_cast<float>(count - 1) + m.ascent + m.descent};
}

}  // namespace engine

#pragma once
// Lays a UTF-8 text out in a box: lines broken at the box width (at spaces, or inside a word that
// does not fit a line by itself) when wrapping, explicit line breaks always, each line aligned
// left, centred or right, the block aligned top, middle or bottom. Pixels, y up, box lower left at
// (0, 0).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {

class GlyphAtlas;
struct AtlasGlyph;

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

struct TextSettings {
  int pixelSize = 14;
  FontStyle style = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = true;  // drop lines that do not fit the box height
  float lineSpacing = 1;
  Vector2 box{0, 0};
  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  const AtlasGlyph* glyph = nullptr;
  Vector2 pen{0};  // on the baseline
};

// Code points [begin, end) of one line, trailing spaces excluded.
struct TextLine {
  std::size_t begin = 0, end = 0;
  float width = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vector2 size{0};  // of the laid-out block
  int lineCount = 0;
  // Working storage, kept between layouts into the same TextLayout so that laying a text out
  // again asks the heap for nothing once it is big enough.
  std::u32string codePoints;
  std::vector<TextLine> lines;
};

// Code points of a UTF-8 text; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void DecodeUtf8(std::string_view text, std::u32string& out);

TextLayout LayOutText(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas);
// The same into out, reusing its storage.
void LayOutText(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas,
                TextLayout& out);
// Width of the widest line without wrapping, and the height of all lines at that width.
Vector2 MeasureText(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas);

}  // namespace engine

#pragma once
// Pictures drawn in code from shapes, for interface sprites. y up.
//
// A shape is a signed distance: how far a point lies outside it, negative inside, and it may say
// less than the true distance but never more (it changes by at most as much as the point moves).
// The shape covers the points where it is 0 or less. One look at a pixel's middle then tells
// whether the whole pixel, and how many of the pixels beside it, lie on one side of the shape's
// edge; only pixels on an edge are covered by 4 x 4 samples, so edges come out smooth at any size
// while a shape is looked at about as often as its edge is long, not as the picture is large.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace Scenes::Art {

// The dark outline colour the kit's pictures share.
inline constexpr engine::Color kInk{0.12f, 0.1f, 0.18f, 1};

class Picture {
 public:
  // Where shapes are placed: from 0 to 1 across the picture each way, or in its pixels (so that a
  // picture of any aspect can have round corners).
  enum class Units { Fractions, Pixels };

  // A clear picture; a size under a pixel is logged and made one pixel.
  Picture(int width, int height, Units units = Units::Fractions);

  // Paints `color` over every part of the picture that `shape` covers: `shape(point)` gives the
  // signed distance of a point in the picture's units.
  template <class Shape>
  void Fill(const engine::Color& color, const Shape& shape);

  // A new sprite over a texture of the picture.
  engine::SpritePtr ToSprite() const;

 private:
  static constexpr int kSub = 4;  // samples a pixel each way

  // The point at (x, y) pixels from the lower left corner, in the picture's units. Pixels go by
  // way of fractions so that every sample lands where it always has: x / w * w is not always x.
  engine::Vector2 Point(float x, float y) const {
    const engine::Vector2 p{x / w_, y / h_};
    return units_ == Units::Pixels ? engine::Vector2{p.x * w_, p.y * h_} : p;
  }
  void Over(int x, int y, const engine::Color& c, float coverage);

  int w_, h_;
  Units units_;
  float pixelWidth_;  // a pixel's width in the picture's units
  float reach_;       // the farthest a sample lies from its pixel's middle, with room for rounding
  std::vector<engine::Color> px_;
};

// The signed distances of the kit's shapes, in the units of the points given.
float Circle(const engine::Vector2& p, const engine::Vector2& centre, float radius);
float RoundRect(const engine::Vector2& p, const engine::Vector2& centre,
                const engine::Vector2& half, float radius);
// A rounded bar between two points.
float Bar(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b,
          float radius);
// Inside by the even-odd rule.
float Polygon(const engine::Vector2& p, std::span<const engine::Vector2> corners);
// Where either of two shapes lies, and where both do; a shape's outside is its negation.
inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersection(float a, float b) { return std::max(a, b); }

template <class Shape>
void Picture::Fill(const engine::Color& color, const Shape& shape) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_;) {
      const float d = shape(Point(x + 0.5f, y + 0.5f));
      // Every sample of a pixel `run` pixels along is nearer this middle than the edge is.
      const float clear = std::fabs(d) - reach_;
      if (clear > 0) {
        const int run =
            1 + static_cast<int>(std::min(clear / pixelWidth_, static_cast<float>(w_ - x - 1)));
        if (d < 0)
          for (int i = 0; i < run; ++i) Over(x + i, y, color, 1);
        x += run;
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          hits += shape(Point(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub)) <= 0 ? 1 : 0;
      if (hits) Over(x, y, color, static_cast<float>(hits) / (kSub * kSub));
      ++x;
    }
}

}  // namespace Scenes::Art

#pragma once
// Pictures drawn in code from shapes, for interface sprites: each shape is covered by 4 x 4
// samples a pixel, so edges come out smooth at any size. Coordinates are 0..1 across the picture,
// y up.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace Scenes::Art {

// The dark outline colour the kit's pictures share.
inline constexpr engine::Color kInk{0.12f, 0.1f, 0.18f, 1};

class Picture {
 public:
  Picture(int width, int height);

  // Paints `color` over every part of the picture where `inside(point)` holds.
  template <class Inside>
  void Fill(const engine::Color& color, Inside inside);

  // A new sprite over a texture of the picture.
  engine::SpritePtr ToSprite() const;

 private:
  void Over(int x, int y, const engine::Color& c, float coverage);

  int w_, h_;
  std::vector<engine::Color> px_;
};

bool InCircle(const engine::Vector2& p, const engine::Vector2& centre, float radius);
bool InRoundRect(const engine::Vector2& p, const engine::Vector2& centre,
                 const engine::Vector2& half, float radius);
// A rounded bar between two points.
bool InBar(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b,
           float radius);
bool InPolygon(const engine::Vector2& p, const std::vector<engine::Vector2>& poly);

template <class Inside>
void Picture::Fill(const engine::Color& color, Inside inside) {
  constexpr int kSub = 4;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const engine::Vector2 p{(x + (sx + 0.5f) / kSub) / w_, (y + (sy + 0.5f) / kSub) / h_};
          hits += inside(p) ? 1 : 0;
        }
      if (hits) Over(x, y, color, static_cast<float>(hits) / (kSub * kSub));
    }
}

}  // namespace Scenes::Art

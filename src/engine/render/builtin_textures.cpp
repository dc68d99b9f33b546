#include "engine/render/builtin_textures.h"

#include <cmath>

namespace engine::builtin_textures {
namespace {
constexpr int kCell = 64;
constexpr int kShapes = 4;

int Column(BillboardShape shape) {
  switch (shape) {
    case BillboardShape::Square:
      return 0;
    case BillboardShape::Disc:
      return 1;
    case BillboardShape::SoftDisc:
      return 2;
    case BillboardShape::Spark:
      return 3;
  }
  return 0;
}

// Coverage of a shape at a point of its cell, with x and y in -1..1.
float Coverage(BillboardShape shape, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  switch (shape) {
    case BillboardShape::Square:
      return 1.0f;
    case BillboardShape::Disc:
      // One pixel of smoothing at the rim.
      return math::Clamp01((1.0f - r) * kCell * 0.5f);
    case BillboardShape::SoftDisc: {
      const float t = math::Clamp01(1.0f - r);
      return t * t * (3.0f - 2.0f * t);
    }
    case BillboardShape::Spark: {
      // A bright core with two thin crossed streaks.
      const float core = math::Clamp01(1.0f - r * 2.5f);
      const float streakX =
          math::Clamp01(1.0f - std::fabs(y) * 12.0f) * math::Clamp01(1.0f - std::fabs(x));
      const float streakY =
          math::Clamp01(1.0f - std::fabs(x) * 12.0f) * math::Clamp01(1.0f - std::fabs(y));
      return math::Clamp01(core * core + streakX + streakY);
    }
  }
  return 0;
}

TexturePtr MakeShapes() {
  auto t = std::make_shared<Texture>(kCell * kShapes, kCell, Color::Clear());
  t->SetName("BillboardShapes");
  const BillboardShape shapes[kShapes] = {BillboardShape::Square, BillboardShape::Disc,
                                          BillboardShape::SoftDisc, BillboardShape::Spark};
  for (BillboardShape shape : shapes) {
    const int x0 = Column(shape) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const float u = (x + 0.5f) / kCell * 2 - 1, v = (y + 0.5f) / kCell * 2 - 1;
        t->SetPixel(x0 + x, y, {1, 1, 1, Coverage(shape, u, v)});
      }
  }
  t->Apply();
  return t;
}
}  // namespace

const TexturePtr& White() {
  static const TexturePtr white = [] {
    auto t = std::make_shared<Texture>(4, 4, Color::White());
    t->SetName("White");
    return t;
  }();
  return white;
}

const TexturePtr& BillboardShapes() {
  static const TexturePtr shapes = MakeShapes();
  return shapes;
}

Rect BillboardShapeUv(BillboardShape shape) {
  // Half a texel inside each cell so bilinear filtering does not bleed into the neighbour.
  const float w = 1.0f / kShapes, inset = 0.5f / (kCell * kShapes);
  return {Column(shape) * w + inset, 0.5f / kCell, w - 2 * inset, 1.0f - 1.0f / kCell};
}

}  // namespace engine::builtin_textures

#pragma once
// Values a particle system draws per particle: a number that is constant or random between two
// bounds, a colour that is constant or random between two colours, and a colour gradient over a
// particle's life.

#include <vector>

#include "engine/core/math.h"

namespace engine {

// A constant (min == max) or a uniform draw between min and max.
struct RandomRange {
  float min = 0;
  float max = 0;

  constexpr RandomRange() = default;
  constexpr RandomRange(float constant) : min(constant), max(constant) {}  // NOLINT: implicit
  constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}
  float Draw() const;
  bool IsConstant() const { return min == max; }
};

// A constant colour, or a uniform blend between two colours.
struct RandomColor {
  Color min = Color::White();
  Color max = Color::White();

  constexpr RandomColor() = default;
  constexpr RandomColor(const Color& constant) : min(constant), max(constant) {}  // NOLINT
  constexpr RandomColor(const Color& a, const Color& b) : min(a), max(b) {}
  Color Draw() const;
};

// Colour and alpha keys blended linearly, each sorted by time in 0..1. Without keys a gradient is
// white and opaque; outside its keys it holds the first or last key. A gradient is fixed once
// made and sampled into a table then, since every live particle reads it every frame.
class ColorGradient {
 public:
  struct ColorKey {
    float time;
    Color color;  // alpha ignored
  };
  struct AlphaKey {
    float time;
    float alpha;
  };

  ColorGradient() = default;
  ColorGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  // From one colour to another, alpha included.
  static ColorGradient Between(const Color& from, const Color& to);

  // Exact at the table's steps (every 1/64) and blended linearly between them.
  Color Evaluate(float t) const {
    if (table_.empty()) return Color::White();
    const float x = (t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : t) * kSteps;
    const int i = x >= kSteps ? kSteps - 1 : static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const Color& a = table_[static_cast<std::size_t>(i)];
    const Color& b = table_[static_cast<std::size_t>(i) + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
  }
  // The gradient from its keys, without the table.
  Color EvaluateKeys(float t) const;
  bool IsWhite() const { return colors_.empty() && alphas_.empty(); }

 private:
  static constexpr int kSteps = 64;
  std::vector<ColorKey> colors_;
  std::vector<AlphaKey> alphas_;
  std::vector<Color> table_;  // kSteps + 1 samples; empty for a white gradient
};

}  // namespace engine

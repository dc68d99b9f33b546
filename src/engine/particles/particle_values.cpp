/*
 * Draws random values and evaluates colour gradients. The constructor sorts the keys and samples
 * them through EvaluateKeys into an evenly spaced table, which Evaluate then reads. Sample does
 * the key search for colour and alpha alike, as the two key lists may differ in length and times.
 */
#include "engine/particles/particle_values.h"

#include <algorithm>

#include "engine/core/random.h"

namespace engine {

float RandomRange::Draw() const { return IsConstant() ? min : Random::Range(min, max); }

Color RandomColor::Draw() const {
  if (min == max) return min;
  // One random factor drives all channels, so the result lies on the line between the two colours.
  return Lerp(min, max, Random::Value());
}

ColorGradient::ColorGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  // A stable sort keeps keys with the same time in the order given, which decides the colours on
  // either side of a hard step.
  std::stable_sort(colors_.begin(), colors_.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
  if (IsWhite()) return;
  table_.reserve(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i)
    table_.push_back(EvaluateKeys(static_cast<float>(i) / static_cast<float>(kSteps)));
}

ColorGradient ColorGradient::Between(const Color& from, const Color& to) {
  return ColorGradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
}

namespace {
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // The two returns above leave t strictly between the first and last key, so b is neither begin()
  // nor end() and b - 1 is valid.
  auto b = std::upper_bound(keys.begin(), keys.end(), t,
                            [](float v, const Key& k) { return v < k.time; });
  auto a = b - 1;
  float span = b->time - a->time;
  float f = span > 0 ? (t - a->time) / span : 1.0f;
  return mix(get(*a), get(*b), f);
}
}  // namespace

Color ColorGradient::EvaluateKeys(float t) const {
  Color c = Sample(
      colors_, t, Color::White(), [](const ColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float f) { return Lerp(a, b, f); });
  c.a = Sample(
      alphas_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return a + (b - a) * f; });
  return c;
}

}  // namespace engine

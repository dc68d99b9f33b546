#include "scenes/art/picture.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Scenes::Art {

using engine::Color;
using engine::Vector2;

Picture::Picture(int width, int height, Units units)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), units_(units) {
  if (width < 1 || height < 1)
    engine::Log::Error(engine::Log::Cat("Art: a picture of ", width, " x ", height,
                                        " pixels is made at least one pixel each way"));
  px_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), Color::Clear());
  const Vector2 pixel = units_ == Units::Pixels ? Vector2(1) : Vector2(1.0f / w_, 1.0f / h_);
  pixelWidth_ = pixel.x;
  // The outermost samples sit 3/8 of a pixel from the middle each way; the extra hundredth covers
  // the shapes' rounding many times over.
  constexpr float kOutermost = 0.5f - 0.5f / kSub;
  reach_ = kOutermost * glm::length(pixel) * 1.01f;
}

engine::SpritePtr Picture::ToSprite() const {
  auto texture = std::make_shared<engine::Texture>(w_, h_);
  texture->SetPixels(px_);
  return engine::Sprite::Create(texture);
}

void Picture::Over(int x, int y, const Color& c, float coverage) {
  Color& d = px_[static_cast<std::size_t>(y * w_ + x)];
  const float a = c.a * coverage;
  // Opaque paint replaces what was there: the blend below would give the same.
  if (a == 1) {
    d = {c.r, c.g, c.b, 1};
    return;
  }
  const float out = a + d.a * (1 - a);
  if (out <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

namespace {

// From p to the segment a-b; from p to a when the segment has no length.
float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  const float t =
      lengthSquared > 0 ? engine::math::Clamp01(glm::dot(p - a, ab) / lengthSquared) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

float Circle(const Vector2& p, const Vector2& centre, float radius) {
  return glm::length(p - centre) - radius;
}

float RoundRect(const Vector2& p, const Vector2& centre, const Vector2& half, float radius) {
  const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Bar(const Vector2& p, const Vector2& a, const Vector2& b, float radius) {
  return SegmentDistance(p, a, b) - radius;
}

float Polygon(const Vector2& p, std::span<const Vector2> corners) {
  if (corners.empty()) return std::numeric_limits<float>::infinity();
  bool inside = false;
  float distance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vector2& a = corners[i];
    const Vector2& b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
    distance = std::min(distance, SegmentDistance(p, a, b));
  }
  // A point on an edge that the even-odd rule leaves out stays out.
  return inside ? -distance : std::max(distance, std::numeric_limits<float>::denorm_min());
}

}  // namespace Scenes::Art

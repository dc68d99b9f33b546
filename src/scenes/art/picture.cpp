#include "scenes/art/picture.h"

#include <algorithm>
#include <memory>

#include "engine/render/texture.h"

namespace Scenes::Art {

using engine::Color;
using engine::Vector2;

Picture::Picture(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(w_ * h_), Color::Clear()) {}

engine::SpritePtr Picture::ToSprite() const {
  auto texture = std::make_shared<engine::Texture>(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) texture->SetPixel(x, y, px_[static_cast<std::size_t>(y * w_ + x)]);
  texture->Apply();
  return engine::Sprite::Create(texture);
}

void Picture::Over(int x, int y, const Color& c, float coverage) {
  Color& d = px_[static_cast<std::size_t>(y * w_ + x)];
  const float a = c.a * coverage;
  const float out = a + d.a * (1 - a);
  if (out <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

bool InCircle(const Vector2& p, const Vector2& centre, float radius) {
  return glm::length(p - centre) <= radius;
}

bool InRoundRect(const Vector2& p, const Vector2& centre, const Vector2& half, float radius) {
  const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}

bool InBar(const Vector2& p, const Vector2& a, const Vector2& b, float radius) {
  const Vector2 ab = b - a;
  const float t = engine::math::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t)) <= radius;
}

bool InPolygon(const Vector2& p, const std::vector<Vector2>& poly) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

}  // namespace Scenes::Art

/*
 * Builds sprites over a rectangle of a texture and converts that rectangle to texture coordinates.
 */
#include "engine/render/sprite.h"

namespace engine {

// A zero, negative or NaN pixelsPerUnit becomes 1e-4, so the stored value is positive.
Sprite::Sprite(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 1e-4f ? pixelsPerUnit : 1e-4f) {}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit) {
  Rect rect{0, 0, 0, 0};
  if (texture)
    rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  auto sprite = std::make_shared<Sprite>(texture, rect, Vector2{0.5f, 0.5f}, pixelsPerUnit);
  if (texture) sprite->SetName(texture->Name());
  return sprite;
}

// A rect of {64, 32, 128, 64} in a 256 x 128 texture gives {0.25, 0.25, 0.5, 0.5}.
Rect Sprite::UvRect() const {
  if (!texture_) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->Width());
  const float h = static_cast<float>(texture_->Height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine

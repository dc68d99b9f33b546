#pragma once
// A rectangle of a texture with a pivot, drawn by sprite renderers in the world and by interface
// images.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
 public:
  // rect in pixels of the texture (origin bottom-left); pivot 0..1 inside the rect.
  Sprite(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const TexturePtr& GetTexture() const { return texture_; }
  const Rect& PixelRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Texture coordinates of the rect: x, y = lower left, width/height = extent (0..1 units).
  Rect UvRect() const;
  // Size in world units (pixel size / pixels per unit).
  Vector2 WorldSize() const {
    return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
  }

 private:
  std::string name_;
  TexturePtr texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine

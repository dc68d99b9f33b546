#pragma once
// Draws a sprite as a quad in its object's XY plane, tinted by its colour, alpha-blended in the
// transparent queue and ordered by SortingOrder (then by distance).

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    BoundsChanged();
  }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool v) { flipX_ = v; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool v) { flipY_ = v; }

  Bounds WorldBounds() const override;

 protected:
  void Submit(RenderFrame& frame, CameraPass& pass, float distance) const override;

 private:
  void Corners(Vector3 out[4]) const;
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine

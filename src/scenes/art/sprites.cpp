/*
 * Makes white sprites on first request and hands back the same one afterwards, through Once and
 * the current world's cache. Two are painted pixel by pixel with Picture; the third is a window
 * onto an existing texture.
 */
#include "scenes/art/sprites.h"

#include <memory>
#include <tuple>

#include "engine/render/builtin_textures.h"
#include "scenes/art/picture.h"
#include "scenes/art/world_cache.h"

namespace Scenes::Art {

using engine::Color;
using engine::Vector2;

namespace {
struct RoundedBoxes {};
struct Discs {};
struct ShapeSprites {};
}  // namespace

engine::SpritePtr RoundedBox(int width, int height, int radius) {
  // All three numbers form the key, so a new radius alone makes a new sprite.
  return Once<RoundedBoxes>(std::make_tuple(width, height, radius), [&] {
    // Round corners in pixels whatever the aspect.
    Picture pic(width, height, Picture::Units::Pixels);
    // Serves as both centre and half extent: 64 x 32 gives (32, 16), so the box fills the picture
    // exactly.
    const Vector2 half{width * 0.5f, height * 0.5f};
    pic.Fill(Color::White(), [&](const Vector2& p) {
      return RoundRect(p, half, half, static_cast<float>(radius));
    });
    return pic.ToSprite();
  });
}

engine::SpritePtr Disc() {
  return Once<Discs>([] {
    Picture pic(96, 96);
    pic.Fill(Color::White(), [](const Vector2& p) { return Circle(p, {0.5f, 0.5f}, 0.5f); });
    return pic.ToSprite();
  });
}

engine::SpritePtr ShapeSprite(engine::BillboardShape shape) {
  return Once<ShapeSprites>(shape, [shape] {
    const engine::TexturePtr& strip = engine::builtin_textures::BillboardShapes();
    const engine::Rect uv = engine::builtin_textures::BillboardShapeUv(shape);
    const float w = static_cast<float>(strip->Width()), h = static_cast<float>(strip->Height());
    // The cell goes from fractions to pixels: x 0.25 of a 256 pixel strip becomes 64.
    return std::make_shared<engine::Sprite>(
        strip, engine::Rect{uv.x * w, uv.y * h, uv.width * w, uv.height * h});
  });
}

}  // namespace Scenes::Art

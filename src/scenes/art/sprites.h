#pragma once
// Plain interface sprites: white shapes that an image tints with its colour. One sprite per shape
// and size in each world.

#include "engine/core/billboards.h"
#include "engine/render/sprite.h"

namespace Scenes::Art {

// A box of `width` x `height` pixels with corners rounded by `radius` pixels.
engine::SpritePtr RoundedBox(int width, int height, int radius);
// A smooth-edged disc of 96 x 96 pixels.
engine::SpritePtr Disc();
// One of the camera-facing quads' shapes, as its cell of the engine's built-in shape strip.
engine::SpritePtr ShapeSprite(engine::BillboardShape shape);

}  // namespace Scenes::Art

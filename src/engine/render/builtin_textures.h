#pragma once
// Textures made in code: plain white, and the shapes of camera-facing quads side by side in one
// strip (square, disc, soft disc, spark).

#include "engine/core/billboards.h"
#include "engine/render/texture.h"

namespace engine::builtin_textures {

const TexturePtr& White();
const TexturePtr& BillboardShapes();
// Where a shape lies in BillboardShapes(), in texture coordinates.
engine::Rect BillboardShapeUv(BillboardShape shape);

}  // namespace engine::builtin_textures

/*
 * Turns a sprite into a world-space quad and queues it in a camera pass as six coloured, textured
 * vertices. Bounds and drawing take their corners from the same helper, so both follow the same
 * pivot and transform. Without a sprite the bounds shrink to the object's position and nothing is
 * drawn.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"

namespace engine {

// Both callers check for a sprite first, since it is dereferenced here. The order is lower left,
// upper left, upper right, lower right, and Submit's texture coordinates rely on it. A 200x100
// pixel sprite at 100 pixels per unit with a centred pivot gets size (2, 1) and lo (-1, -0.5).
void SpriteRenderer::Corners(Vector3 out[4]) const {
  const Vector2 size = sprite_->WorldSize();
  const Vector2 lo = -sprite_->Pivot() * size;
  const Matrix4& m = GetTransform().LocalToWorldMatrix();
  const Vector2 local[4] = {lo, {lo.x, lo.y + size.y}, lo + size, {lo.x + size.x, lo.y}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(local[i], 0, 1));
}

Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite_) return {GetTransform().Position(), Vector3(0)};
  Vector3 c[4];
  Corners(c);
  Bounds b{c[0], Vector3(0)};
  for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
  return b;
}

void SpriteRenderer::Submit(RenderFrame& frame, CameraPass& pass, float distance) const {
  if (!sprite_ || color_.a <= 0) return;
  Vector3 c[4];
  Corners(c);
  Rect uv = sprite_->UvRect();
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  // Only the texture coordinates swap, so a flipped sprite keeps its quad and bounds even when the
  // pivot is off centre.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  const Vector2 t[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  const auto first = static_cast<std::uint32_t>(frame.vertices.size());
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) frame.vertices.push_back({c[i], t[i], color_});
  DrawItem item;
  item.kind = DrawItem::Kind::Vertices;
  item.vertices.first = first;
  item.vertices.count = 6;
  item.vertices.texture = sprite_->GetTexture();
  item.vertices.blend = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, true,
                         CullMode::Off};
  item.queue = render_queue::kTransparent;
  item.sortingOrder = EffectiveSortingOrder();
  item.distance = distance;
  pass.items.push_back(std::move(item));
}

}  // namespace engine

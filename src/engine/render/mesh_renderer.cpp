/*
 * Turns an object's mesh into draw items and a world-space box. MeshFilter stores the mesh and
 * tells the MeshRenderer beside it when the mesh is replaced. WorldBounds and Submit both reach
 * the filter through a cached lookup, and Submit draws nothing itself: it appends to the pass's
 * items.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_frame.h"

namespace engine {

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
  // The extents of a box under a matrix are the absolute matrix times the extents.
  const Vector3 centre = Vector3(m * Vector4(local.center, 1));
  // The box grows to stay axis-aligned: extents (1, 1, 1) turned 45 degrees about z become about
  // (1.41, 1.41, 1).
  Vector3 extents(0);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) extents[row] += std::fabs(m[col][row]) * local.extents[col];
  return {centre, extents};
}

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  if (!GetWorld()) return;  // not on an object yet
  if (MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>())
    renderer->BoundsChanged();
}

const MeshFilter* MeshRenderer::Filter() const {
  const GameObject& object = GetGameObject();
  if (filterVersion_ != object.ComponentsVersion()) {
    filter_ = object.GetComponent<MeshFilter>();
    filterVersion_ = object.ComponentsVersion();
  }
  return filter_;
}

Bounds MeshRenderer::WorldBounds() const {
  const MeshFilter* filter = Filter();
  // Without a mesh the box shrinks to a point at the object's position.
  if (!filter || !filter->SharedMesh()) return {GetTransform().Position(), Vector3(0)};
  return TransformBounds(filter->SharedMesh()->GetBounds(), GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::Submit(RenderFrame&, CameraPass& pass, float distance) const {
  const MeshFilter* filter = Filter();
  if (!filter || !filter->SharedMesh() || SharedMaterials().empty()) return;
  const MeshPtr& mesh = filter->SharedMesh();
  const Matrix4& model = GetTransform().LocalToWorldMatrix();
  const int order = EffectiveSortingOrder();
  // Empty sub-meshes are skipped but still counted, so with sub-mesh 0 empty, sub-mesh 1 keeps
  // material 1.
  for (std::size_t i = 0; i < mesh->submeshes.size(); ++i) {
    if (mesh->submeshes[i].empty()) continue;
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.mesh.mesh = mesh;
    item.mesh.submesh = static_cast<int>(i);
    item.mesh.model = model;
    item.mesh.surface = SurfaceFor(i);
    item.queue = item.mesh.surface.queue;
    item.sortingOrder = order;
    item.distance = distance;
    pass.items.push_back(std::move(item));
  }
}

}  // namespace engine

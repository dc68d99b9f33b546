/*
 * Makes each primitive at unit size on first request and shares it through the current world's
 * cache, keyed by shape.
 */
#include "scenes/art/unit_meshes.h"

#include "engine/render/primitives.h"
#include "scenes/art/world_cache.h"

namespace Scenes::Art {

namespace {

struct UnitMeshes {};

engine::MeshPtr Make(Shape shape) {
  switch (shape) {
    case Shape::Box:
      return engine::primitives::Box({1, 1, 1});
    case Shape::Sphere:
      return engine::primitives::Sphere(0.5f, 14, 9);
    case Shape::Cylinder:
      return engine::primitives::Cylinder(0.5f, 1.0f, 16);
    case Shape::Capsule:
      // Total height is 2 at diameter 1, so a y scale of 1.5 stands 3 tall.
      return engine::primitives::Capsule(0.5f, 2.0f, 14, 4);
    case Shape::Cone:
      return engine::primitives::Cone(0.5f, 1.0f, 16);
    case Shape::Quad:
      return engine::primitives::Quad({1, 1});
    case Shape::Plane:
      return engine::primitives::Plane({1, 1}, 1, 1);
  }
  // Reached only by a value outside the enum; Once would keep this null like a mesh.
  return nullptr;
}

}  // namespace

engine::MeshPtr UnitMesh(Shape shape) {
  return Once<UnitMeshes>(shape, [shape] { return Make(shape); });
}

}  // namespace Scenes::Art

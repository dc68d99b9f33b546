#pragma once
// The primitives low-poly models are made of, unit sized (a part's scale gives its size), one
// shared mesh per shape in each world.

#include "engine/core/mesh.h"

namespace Scenes::Art {

enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Quad, Plane };

engine::MeshPtr UnitMesh(Shape shape);

}  // namespace Scenes::Art

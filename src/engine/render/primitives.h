#pragma once
// Low-poly meshes built in code, centred on the origin, with faceted normals (each face its own
// vertices), texture coordinates and one sub-mesh. Front faces wind clockwise seen from outside.

#include "engine/core/mesh.h"

namespace engine::primitives {

// Sizes along x, y, z.
MeshPtr Box(const Vector3& size = {1, 1, 1});
// segments around the y axis, rings from pole to pole.
MeshPtr Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
// Along y, from -height/2 to +height/2, with caps.
MeshPtr Cylinder(float radius = 0.5f, float height = 2, int segments = 12);
// Along y: total height including the two half spheres (at least 2 radii).
MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 12, int capRings = 3);
// Base at -height/2, tip at +height/2.
MeshPtr Cone(float radius = 0.5f, float height = 1, int segments = 12);
// In the XZ plane facing +Y; size along x and z, subdivided into cells.
MeshPtr Plane(const Vector2& size = {10, 10}, int cellsX = 1, int cellsZ = 1);
// In the XY plane facing -Z (towards a default camera that looks along +Z).
MeshPtr Quad(const Vector2& size = {1, 1});

}  // namespace engine::primitives

/*
 * Derives bounds, normals and the triangle count from the vertex and index arrays; both
 * Recalculate methods raise the version so that cached copies can be refreshed.
 */
#include "engine/core/mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
  } else {
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  ++version_;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0));
  for (const auto& tris : submeshes) {
    // One or two leftover indices at the end of a list are ignored.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      const Vector3& a = positions[tris[i]];
      const Vector3& b = positions[tris[i + 1]];
      const Vector3& c = positions[tris[i + 2]];
      // Clockwise front faces in a left-handed space.
      Vector3 n = glm::cross(b - a, c - a);
      // The cross product's length is twice the triangle's area, so larger faces weigh more in the
      // average.
      normals[tris[i]] += n;
      normals[tris[i + 1]] += n;
      normals[tris[i + 2]] += n;
    }
  }
  // Vertices without a triangle keep a zero normal.
  for (auto& n : normals) n = math::Normalized(n);
  ++version_;
}

std::size_t Mesh::TriangleCount() const {
  std::size_t n = 0;
  for (const auto& s : submeshes) n += s.size() / 3;
  return n;
}

}  // namespace engine

#pragma once
// Triangle geometry on the CPU side: the renderer uploads it, physics builds convex colliders from
// it, navigation bakes from it. Shared so that every service reads the same geometry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty, or one per position
  std::vector<Vector2> uvs;      // empty, or one per position
  std::vector<Color> colors;     // empty, or one per position
  // Triangle lists, one per sub-mesh (one material each).
  std::vector<std::vector<std::uint32_t>> submeshes{std::vector<std::uint32_t>{}};

  const Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  // Flat normals need unshared vertices; this averages the faces around each vertex.
  void RecalculateNormals();
  std::size_t TriangleCount() const;
  // Bumped on every change made through the methods above, so uploads know to refresh.
  std::uint64_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  Bounds bounds_{};
  std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine

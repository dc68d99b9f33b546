#include "engine/testing/hull_check.h"

#include <algorithm>
#include <vector>

namespace engine::testing {

float FarthestOutsideHull(std::span<const Vector3> corners, std::span<const Vector3> points) {
  float size = 0;
  for (const Vector3& c : corners) size = std::max(size, glm::length(c - corners[0]));
  // Corners within this of a plane count as on it: nearly coplanar corners of a face give planes
  // through three of them that the others lie a rounding error in front of.
  const float tolerance = 1e-5f * std::max(size, 1.0f);
  struct Plane {
    Vector3 normal;
    float offset;
  };
  std::vector<Plane> planes;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        const Vector3 cross = glm::cross(corners[j] - corners[i], corners[k] - corners[i]);
        if (glm::length(cross) <= 1e-4f * size * size) continue;  // three nearly in a line
        Plane plane{glm::normalize(cross), 0};
        plane.offset = glm::dot(plane.normal, corners[i]);
        bool front = false, back = false;
        for (const Vector3& c : corners) {
          const float d = glm::dot(plane.normal, c) - plane.offset;
          front = front || d > tolerance;
          back = back || d < -tolerance;
        }
        if (front && back) continue;  // cuts through the hull
        if (front) plane = {-plane.normal, -plane.offset};
        planes.push_back(plane);
      }
  float farthest = 0;
  for (const Vector3& p : points)
    for (const Plane& plane : planes)
      farthest = std::max(farthest, glm::dot(plane.normal, p) - plane.offset);
  return farthest;
}

}  // namespace engine::testing

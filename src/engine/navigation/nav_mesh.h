#pragma once
// Queries on the live world's navigation mesh, and the named areas its polygons belong to.
// "Walkable", "Not Walkable" and "Jump" are always there; the game may name more (up to 16).
// An area mask has bit a set for area a; AllAreas lets every area through.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavMeshHit {
  bool hit = false;
  // A failed search leaves the position at positive infinity, the distance too.
  Vector3 position{std::numeric_limits<float>::infinity()};
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // the area mask of the polygon found
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  float Length() const;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static constexpr int kWalkable = 0;
  static constexpr int kNotWalkable = 1;
  static constexpr int kJump = 2;

  // The area's number, or -1 for a name nobody defined.
  static int GetAreaFromName(std::string_view name);
  static std::string GetAreaName(int area);
  // Names a free area (or returns the one that has the name); -1 when all are taken.
  static int DefineArea(std::string_view name);
  static void ResetAreas();

  // The nearest point of the mesh to `position` no farther than maxDistance, on the areas of
  // `areaMask`. Nothing found is an ordinary answer: false, with hit.position at infinity.
  static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                             int areaMask);
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                            NavMeshPath& path);
  static void SetAreaCost(int area, float cost);
};

}  // namespace engine

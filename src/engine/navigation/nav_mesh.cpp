/*
 * Forwards navigation queries to the live world's navigation service and holds the names of the
 * areas. The service is looked up anew on each call, and without one a query fails and a cost
 * change is dropped. The names sit in a single table shared by every world, so a defined area
 * stays until ResetAreas frees it.
 */
#include "engine/navigation/nav_mesh.h"

#include <array>

#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"

namespace engine {
namespace {

std::array<std::string, kNavAreaCount>& Names() {
  static std::array<std::string, kNavAreaCount> names = [] {
    std::array<std::string, kNavAreaCount> n;
    n[NavMesh::kWalkable] = "Walkable";
    n[NavMesh::kNotWalkable] = "Not Walkable";
    n[NavMesh::kJump] = "Jump";
    return n;
  }();
  return names;
}

NavigationWorld* Current() {
  World* world = World::Current();
  return world ? world->Get<NavigationWorld>() : nullptr;
}

}  // namespace

float NavMeshPath::Length() const {
  float length = 0;
  // Starts at the second corner, so a path of no corners or one has length 0. Corners (0,0,0),
  // (3,0,0), (3,0,4) give 3 + 4 = 7.
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += math::Distance(corners[i - 1], corners[i]);
  return length;
}

int NavMesh::GetAreaFromName(std::string_view name) {
  const auto& names = Names();
  // Free slots hold empty names; skipping them makes an empty name return -1 instead of the first
  // free area.
  for (int i = 0; i < kNavAreaCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string NavMesh::GetAreaName(int area) {
  return area >= 0 && area < kNavAreaCount ? Names()[area] : std::string();
}

int NavMesh::DefineArea(std::string_view name) {
  if (int existing = GetAreaFromName(name); existing >= 0) return existing;
  auto& names = Names();
  // The search begins after the built-in areas, so the first new name gets 3 and the last that
  // fits gets 15.
  for (int i = kJump + 1; i < kNavAreaCount; ++i)
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  return -1;
}

void NavMesh::ResetAreas() {
  auto& names = Names();
  for (int i = kJump + 1; i < kNavAreaCount; ++i) names[i].clear();
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  if (NavigationWorld* navigation = Current())
    return navigation->SamplePosition(position, hit, maxDistance, areaMask);
  // Clears what an earlier query may have left in a reused hit.
  hit = {};
  return false;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                            NavMeshPath& path) {
  if (NavigationWorld* navigation = Current())
    return navigation->CalculatePath(source, target, areaMask, path);
  path = {};
  return false;
}

void NavMesh::SetAreaCost(int area, float cost) {
  if (NavigationWorld* navigation = Current()) navigation->SetAreaCost(area, cost);
}

}  // namespace engine

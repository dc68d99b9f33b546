#pragma once
// Where the map's levels and path lie. The strip runs along +z; the path zigzags between the two
// columns of levels in straight stretches (each level's node in front of its block, a corner node
// beside it), so that a walker stopped anywhere on it is in line with a node.

#include <vector>

#include "engine/core/math.h"

namespace Scenes::MapLayout {

inline constexpr int LEVEL_COUNT = 15;
inline constexpr float LEVEL_SPACING = 3.3f;
inline constexpr float COLUMN_X = 1.3f;
// A level's block stands this far behind its node.
inline constexpr float BLOCK_BEHIND_NODE = 1.3f;

struct LockedLevel {
  int level;  // 1-based
  int price;
};
inline constexpr LockedLevel LOCKED_LEVELS[] = {{5, 1000}, {10, 2500}, {15, 5000}};

// -1 for the left column, +1 for the right; level index from 0.
inline float Side(int index) { return index % 2 == 0 ? -1.0f : 1.0f; }
inline engine::Vector3 NodePosition(int index) {
  return {Side(index) * COLUMN_X, 0, static_cast<float>(index) * LEVEL_SPACING};
}
// The turn after a level's node, towards the next level's column.
inline engine::Vector3 CornerPosition(int index) {
  return {-Side(index) * COLUMN_X, 0, static_cast<float>(index) * LEVEL_SPACING};
}
inline engine::Vector3 BlockPosition(int index) {
  return NodePosition(index) + engine::Vector3(0, 0, BLOCK_BEHIND_NODE);
}
// 0 for a level that cannot be locked.
inline int LockPrice(int level) {
  for (const LockedLevel& locked : LOCKED_LEVELS)
    if (locked.level == level) return locked.price;
  return 0;
}

}  // namespace Scenes::MapLayout

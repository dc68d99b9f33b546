#pragma once
// For tests of convex colliders: how far points stick out of the hull of a set of corners, worked
// out the slow and plain way (every plane through three corners that has all corners behind it).

#include <span>

#include "engine/core/math.h"

namespace engine::testing {

// The largest distance by which one of `points` lies outside the hull of `corners` (0 when all
// are inside or on it). The corners must enclose a volume.
float FarthestOutsideHull(std::span<const Vector3> corners, std::span<const Vector3> points);

}  // namespace engine::testing

#pragma once
// The corners of the convex hull of a point set, for convex colliders. Shattered pieces have a
// few hundred points and are made many at once, so the hull is built in floats by quickhull: a
// tetrahedron of extreme points, every other point filed under a face it lies in front of, and the
// farthest of a face's points added until no face has any. A point within a small tolerance of the
// hull (a corner repeated, a point on a face or an edge) is not a corner; the hull found therefore
// lies inside the exact one by at most that tolerance.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Fills `corners` with the corners of the hull of `points` and returns true. Points that enclose
// no volume (all in one plane, on one line or at one place) have no solid hull, and points whose
// rounding the build cannot follow give none: `corners` then gets all of them and the result is
// false.
bool ConvexHullCorners(std::span<const Vector3> points, std::vector<Vector3>& corners);

// How far a point may lie outside the hull ConvexHullCorners finds for `points` and still count as
// on it: a small fraction of the points' size.
float ConvexHullTolerance(std::span<const Vector3> points);

}  // namespace engine

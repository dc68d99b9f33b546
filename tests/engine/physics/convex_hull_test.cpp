// The hull builder behind convex mesh colliders: which points are corners, that nothing sticks out
// of the hull it finds, and point sets that enclose no volume.

#include "engine/physics/convex_hull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/hull_check.h"

namespace engine {
namespace {

bool Contains(const std::vector<Vector3>& points, const Vector3& p) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

std::vector<Vector3> BoxCorners(const Vector3& lo, const Vector3& hi) {
  std::vector<Vector3> corners;
  for (int i = 0; i < 8; ++i)
    corners.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  return corners;
}

// A box's eight corners, and what a faceted box's cuts add: points on its faces and edges,
// repeats, near-repeats and points inside.
std::vector<Vector3> BoxWithClutter(const Vector3& lo, const Vector3& hi) {
  std::vector<Vector3> points = BoxCorners(lo, hi);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  const Vector3 size = hi - lo;
  for (int i = 0; i < 300; ++i) {
    Vector3 p = lo + Vector3(unit(random), unit(random), unit(random)) * size;
    const int axis = i % 3;
    if (i % 4 == 0) p[axis] = (i & 8) ? hi[axis] : lo[axis];                     // on a face
    if (i % 4 == 1) p[axis] = hi[axis], p[(axis + 1) % 3] = lo[(axis + 1) % 3];  // on an edge
    if (i % 4 == 2) p = points[i % 8] + Vector3(1e-7f, -1e-7f, 0);               // a near-repeat
    points.push_back(p);
  }
  points.push_back(points[3]);
  return points;
}

TEST(ConvexHull, OnlyTheTrueCornersAreKept) {
  struct Case {
    std::string name;
    std::vector<Vector3> points;
    std::vector<Vector3> corners;  // empty: all points are corners
  };
  // Points on a sphere are all corners.
  std::vector<Vector3> sphere;
  for (int i = 0; i < 200; ++i) {
    const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / 200;
    const float r = std::sqrt(1 - y * y), a = 2.39996f * static_cast<float>(i);
    sphere.emplace_back(std::cos(a) * r * 3 + 10, y * 3 - 4, std::sin(a) * r * 3);
  }
  // A lattice: rows of points along every edge and across every face.
  std::vector<Vector3> grid;
  for (int i = 0; i < 216; ++i)
    grid.emplace_back(0.25f * static_cast<float>(i % 6), 0.5f * static_cast<float>(i / 36) - 1,
                      0.75f * static_cast<float>((i / 6) % 6));
  // A cone over 300 rim points: the apex has a neighbour in every one of them (a shattered
  // round tower has such corners), the base's centre lies on a face, a point half way up a side
  // on an edge.
  std::vector<Vector3> cone{{0, 4, 0}, {0, 0, 0}};
  for (int i = 0; i < 300; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / 300;
    cone.emplace_back(2 * std::cos(a), 0, 2 * std::sin(a));
  }
  cone.push_back((cone[0] + cone[2]) * 0.5f);
  std::vector<Vector3> coneCorners(cone.begin() + 2, cone.end() - 1);
  coneCorners.push_back(cone[0]);
  const Case cases[] = {
      {"lattice", grid, BoxCorners({0, -1, 0}, {1.25f, 1.5f, 3.75f})},
      {"cone", cone, coneCorners},
      {"cluttered box", BoxWithClutter({-1, -2, -0.5f}, {1, 2, 0.5f}),
       BoxCorners({-1, -2, -0.5f}, {1, 2, 0.5f})},
      {"cluttered box far from the origin", BoxWithClutter({99, 40, -20}, {101, 44, -19}),
       BoxCorners({99, 40, -20}, {101, 44, -19})},
      {"sphere", sphere, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector3> corners;
    ASSERT_TRUE(ConvexHullCorners(c.points, corners));
    EXPECT_EQ(corners.size(), c.corners.empty() ? c.points.size() : c.corners.size());
    // Each true corner, or a near-repeat of it.
    const float tolerance = ConvexHullTolerance(c.points);
    for (const Vector3& expected : c.corners) {
      float nearest = 1e9f;
      for (const Vector3& corner : corners)
        nearest = std::min(nearest, glm::length(corner - expected));
      EXPECT_LE(nearest, tolerance) << expected.x << " " << expected.y << " " << expected.z;
    }
  }
}

TEST(ConvexHull, NoPointSticksOutOfTheHull) {
  std::mt19937 random(11);
  std::normal_distribution<float> spread(0, 2);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    std::vector<Vector3> points;
    // The last round is a thin slab, as a sliver cut off a corner is.
    const float thickness = round == 4 ? 0.001f : 1.0f;
    for (int i = 0; i < 400; ++i)
      points.emplace_back(spread(random) * 3, spread(random) * thickness, spread(random) + 5);
    std::vector<Vector3> corners;
    ASSERT_TRUE(ConvexHullCorners(points, corners));
    EXPECT_LT(corners.size(), points.size() / 2);
    for (const Vector3& c : corners) EXPECT_TRUE(Contains(points, c)) << "corners are points";
    EXPECT_LE(testing::FarthestOutsideHull(corners, points), ConvexHullTolerance(points) * 2);
  }
}

// The points of a piece a level's shatter cut, on which rounding once made the hull grow without
// end (1.8 million faces: the frame never ended). Whatever the build makes of them, it ends, and
// what it gives is a hull of them or the points themselves.
TEST(ConvexHull, APieceWhoseRoundingOnceMadeTheHullGrowForEverGetsOne) {
  std::ifstream file(VEXMOOR_PHYSICS_TEST_DATA "/shattered_piece_points.txt");
  std::vector<Vector3> points;
  for (Vector3 p; file >> p.x >> p.y >> p.z;) points.push_back(p);
  ASSERT_EQ(points.size(), 494u);
  std::vector<Vector3> corners;
  if (ConvexHullCorners(points, corners)) {
    for (const Vector3& c : corners) EXPECT_TRUE(Contains(points, c)) << "corners are points";
    EXPECT_LE(testing::FarthestOutsideHull(corners, points), ConvexHullTolerance(points) * 2);
  } else {
    EXPECT_EQ(corners.size(), points.size());
  }
}

TEST(ConvexHull, PointsEnclosingNoVolumeAreKeptAsTheyAre) {
  struct Case {
    std::string name;
    std::vector<Vector3> points;
  };
  const Case cases[] = {
      {"a flat square with its middle", {{0, 1, 0}, {2, 1, 0}, {2, 1, 2}, {0, 1, 2}, {1, 1, 1}}},
      {"a line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
      {"one place", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
      {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector3> corners{{9, 9, 9}};
    EXPECT_FALSE(ConvexHullCorners(c.points, corners));
    EXPECT_EQ(corners, c.points);
  }
}

}  // namespace
}  // namespace engine

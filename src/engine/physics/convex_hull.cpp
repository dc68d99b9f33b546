#include "engine/physics/convex_hull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};
// Floats carry about seven digits: points this close relative to their coordinates are one.
constexpr float kRelativeTolerance = 1e-5f;

// A triangle of the hull, wound so that cross(b - a, c - a) points out, with the list of points
// in front of it that no other face has taken.
struct Face {
  std::uint32_t v[3];
  Vector3 normal;
  float offset;  // normal·x - offset is how far x lies in front
  std::uint32_t first = kNone;
  std::uint32_t farthest = kNone;
  float farthestDistance = 0;
  bool alive = true;

  float Front(const Vector3& p) const { return glm::dot(normal, p) - offset; }
};

struct Edge {
  std::uint32_t from, to;
};

// Kept between calls: a shatter builds a handful of hulls at once, and the lists keep their room.
struct Scratch {
  std::vector<Face> faces;
  std::vector<std::uint32_t> next;  // the next point in the same face's list
  std::vector<std::uint32_t> pending, visible, made;
  std::vector<Edge> edges;
  std::vector<Edge> around;  // (point, face) for every corner of every face
  std::vector<bool> corner;
};

class Builder {
 public:
  Builder(std::span<const Vector3> points, float tolerance, Scratch& s)
      : p_(points), tolerance_(tolerance), s_(s) {
    s_.faces.clear();
    s_.pending.clear();
    s_.next.assign(points.size(), kNone);
  }

  bool Build(std::vector<Vector3>& corners) {
    std::uint32_t start[4];
    if (!Tetrahedron(start)) return false;
    const Vector3 inside = (p_[start[0]] + p_[start[1]] + p_[start[2]] + p_[start[3]]) * 0.25f;
    static constexpr int kSides[4][3] = {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}};
    for (const auto& side : kSides) {
      const std::uint32_t f = AddFace(start[side[0]], start[side[1]], start[side[2]]);
      if (s_.faces[f].Front(inside) > 0) {
        Face& face = s_.faces[f];
        std::swap(face.v[1], face.v[2]);
        Orient(face);
      }
    }
    for (std::uint32_t i = 0; i < p_.size(); ++i) {
      if (i == start[0] || i == start[1] || i == start[2] || i == start[3]) continue;
      File(i, 0, 4);
    }
    for (std::uint32_t f = 0; f < 4; ++f)
      if (s_.faces[f].first != kNone) s_.pending.push_back(f);

    // A hull of n points has fewer than 2n faces, and each point joins it once. Rounding can make
    // a point see faces that do not touch each other; the rim is then no loop, the hull stops
    // being one and grows without end (seen: 1.8 million faces from one shattered piece, a frame
    // that never ended). Past this many faces made the build gives up, and the caller takes the
    // points themselves, which the physics hull their own way.
    const std::size_t faceLimit = 16 * p_.size() + 64;
    while (!s_.pending.empty()) {
      const std::uint32_t f = s_.pending.back();
      s_.pending.pop_back();
      if (!s_.faces[f].alive || s_.faces[f].first == kNone) continue;
      AddPoint(s_.faces[f].farthest);
      if (s_.faces.size() > faceLimit) return false;
    }

    s_.corner.assign(p_.size(), false);
    for (const Face& face : s_.faces)
      if (face.alive)
        for (std::uint32_t v : face.v) s_.corner[v] = true;
    DropPointsOnFacesAndEdges();
    corners.clear();
    for (std::uint32_t i = 0; i < p_.size(); ++i)
      if (s_.corner[i]) corners.push_back(p_[i]);
    // Rounding that left no solid is taken as points with no hull of their own.
    return corners.size() >= 4;
  }

 private:
  // Four points spanning the most volume the extremes along the axes give; false when all the
  // points lie in one plane.
  bool Tetrahedron(std::uint32_t (&start)[4]) const {
    std::uint32_t lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (std::uint32_t i = 1; i < p_.size(); ++i)
      for (int a = 0; a < 3; ++a) {
        if (p_[i][a] < p_[lo[a]][a]) lo[a] = i;
        if (p_[i][a] > p_[hi[a]][a]) hi[a] = i;
      }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (p_[hi[a]][a] - p_[lo[a]][a] > p_[hi[axis]][axis] - p_[lo[axis]][axis]) axis = a;
    start[0] = lo[axis];
    start[1] = hi[axis];
    const Vector3 a = p_[start[0]];
    const Vector3 line = p_[start[1]] - a;
    if (glm::length(line) <= tolerance_) return false;
    const Vector3 along = line / glm::length(line);

    float best = 0;
    for (std::uint32_t i = 0; i < p_.size(); ++i) {
      const float d = glm::length(glm::cross(p_[i] - a, along));
      if (d > best) best = d, start[2] = i;
    }
    if (best <= tolerance_) return false;

    const Vector3 normal = glm::normalize(glm::cross(line, p_[start[2]] - a));
    best = 0;
    for (std::uint32_t i = 0; i < p_.size(); ++i) {
      const float d = std::fabs(glm::dot(normal, p_[i] - a));
      if (d > best) best = d, start[3] = i;
    }
    return best > tolerance_;
  }

  void Orient(Face& face) const {
    const Vector3& a = p_[face.v[0]];
    const Vector3 n = glm::cross(p_[face.v[1]] - a, p_[face.v[2]] - a);
    const float length = glm::length(n);
    // A sliver with no facing never has a point in front of it.
    face.normal = length > 0 ? n / length : Vector3(0);
    face.offset = glm::dot(face.normal, a);
  }

  std::uint32_t AddFace(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Face& face = s_.faces.emplace_back();
    face.v[0] = a;
    face.v[1] = b;
    face.v[2] = c;
    Orient(face);
    return static_cast<std::uint32_t>(s_.faces.size() - 1);
  }

  // Files point i under the face among faces[from, to) it lies farthest in front of; a point in
  // front of none of them is inside and is dropped.
  void File(std::uint32_t i, std::size_t from, std::size_t to) {
    float best = tolerance_;
    std::size_t chosen = to;
    for (std::size_t f = from; f < to; ++f) {
      const float d = s_.faces[f].Front(p_[i]);
      if (d > best) best = d, chosen = f;
    }
    if (chosen == to) return;
    Face& face = s_.faces[chosen];
    s_.next[i] = face.first;
    face.first = i;
    if (best > face.farthestDistance) face.farthestDistance = best, face.farthest = i;
  }

  // Replaces the faces point i sees with a cone from i to their rim.
  void AddPoint(std::uint32_t i) {
    const Vector3& p = p_[i];
    s_.visible.clear();
    for (std::uint32_t f = 0; f < s_.faces.size(); ++f)
      if (s_.faces[f].alive && s_.faces[f].Front(p) > tolerance_) s_.visible.push_back(f);

    // The rim: the edges of the seen faces that no other seen face shares.
    s_.edges.clear();
    for (std::uint32_t f : s_.visible) {
      const Face& face = s_.faces[f];
      for (int k = 0; k < 3; ++k) s_.edges.push_back({face.v[k], face.v[(k + 1) % 3]});
    }
    // Sorted by their two ends whichever way round, an edge and its reverse stand together: the
    // rim comes in n log n of the seen edges, however many a point sees.
    const std::size_t firstNew = s_.faces.size();
    auto key = [](const Edge& e) {
      return std::pair{std::min(e.from, e.to), std::max(e.from, e.to)};
    };
    std::sort(s_.edges.begin(), s_.edges.end(),
              [&](const Edge& a, const Edge& b) { return key(a) < key(b); });
    for (std::size_t first = 0; first < s_.edges.size();) {
      std::size_t last = first + 1;
      while (last < s_.edges.size() && key(s_.edges[last]) == key(s_.edges[first])) ++last;
      for (std::size_t k = first; k < last; ++k) {
        const Edge& e = s_.edges[k];
        bool shared = false;
        for (std::size_t o = first; o < last && !shared; ++o)
          shared = s_.edges[o].from == e.to && s_.edges[o].to == e.from;
        if (!shared) AddFace(e.from, e.to, i);
      }
      first = last;
    }

    // The points the seen faces held go to the new faces, or are inside now.
    for (std::uint32_t f : s_.visible) {
      s_.faces[f].alive = false;
      for (std::uint32_t q = s_.faces[f].first; q != kNone;) {
        const std::uint32_t after = s_.next[q];
        if (q != i) File(q, firstNew, s_.faces.size());
        q = after;
      }
    }
    for (std::size_t f = firstNew; f < s_.faces.size(); ++f)
      if (s_.faces[f].first != kNone) s_.pending.push_back(static_cast<std::uint32_t>(f));
  }

  // A face does not take the points in its own plane, but a point on a face or an edge of the
  // finished hull may have been taken as a corner while the hull was smaller; the physics need
  // not look at it. A true corner of a convex solid is where three or more of its planes meet; a
  // point amid a face has one plane round it, a point along an edge two. The test costs the
  // faces round each point, whatever the point's count of neighbours.
  void DropPointsOnFacesAndEdges() {
    s_.around.clear();
    for (std::uint32_t f = 0; f < s_.faces.size(); ++f) {
      const Face& face = s_.faces[f];
      // A sliver without facing says nothing of the planes.
      if (!face.alive || face.normal == Vector3(0)) continue;
      for (std::uint32_t v : face.v) s_.around.push_back({v, f});
    }
    std::sort(s_.around.begin(), s_.around.end(),
              [](const Edge& a, const Edge& b) { return a.from < b.from; });
    for (std::size_t first = 0; first < s_.around.size();) {
      std::size_t last = first;
      while (last < s_.around.size() && s_.around[last].from == s_.around[first].from) ++last;
      std::uint32_t planes[3];
      int count = 0;
      for (std::size_t i = first; i < last && count < 3; ++i) {
        const Face& face = s_.faces[s_.around[i].to];
        bool known = false;
        for (int k = 0; k < count && !known; ++k) known = InPlane(face, s_.faces[planes[k]]);
        if (!known) planes[count++] = s_.around[i].to;
      }
      if (count < 3) s_.corner[s_.around[first].from] = false;
      first = last;
    }
  }

  // True when every corner of `face` lies within the tolerance of the plane of `plane`.
  bool InPlane(const Face& face, const Face& plane) const {
    for (std::uint32_t v : face.v)
      if (std::fabs(plane.Front(p_[v])) > tolerance_) return false;
    return true;
  }

  std::span<const Vector3> p_;
  float tolerance_;
  Scratch& s_;
};

}  // namespace

float ConvexHullTolerance(std::span<const Vector3> points) {
  Vector3 largest{0};
  for (const Vector3& p : points) largest = glm::max(largest, glm::abs(p));
  return kRelativeTolerance * (largest.x + largest.y + largest.z);
}

bool ConvexHullCorners(std::span<const Vector3> points, std::vector<Vector3>& corners) {
  thread_local Scratch scratch;
  if (points.size() >= 4) {
    Builder builder(points, ConvexHullTolerance(points), scratch);
    if (builder.Build(corners)) return true;
  }
  corners.assign(points.begin(), points.end());
  return false;
}

}  // namespace engine

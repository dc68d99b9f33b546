/*
 * Builds each shape out of flat polygons passed to Builder::Face, which drops degenerate ones,
 * turns the rest outwards and gives them their own vertices. Box, Plane and Quad place their faces
 * directly; the round shapes describe an outline from bottom to top and let Lathe sweep it around
 * the y axis. Finish computes the bounds and gives the mesh away, so it comes last and once per
 * Builder.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::primitives {
namespace {

// Collects faceted polygons, each with its own vertices and one normal.
class Builder {
 public:
  explicit Builder(std::string name) : mesh_(std::make_shared<Mesh>()) {
    mesh_->name = std::move(name);
  }

  // A planar convex polygon (3 or 4 corners), turned so that it faces along `outward`.
  void Face(std::initializer_list<Vector3> corners, std::initializer_list<Vector2> uvs,
            const Vector3& outward) {
    Vector3 p[4];
    Vector2 t[4];
    int n = 0;
    for (const Vector3& c : corners) p[n++] = c;
    n = 0;
    for (const Vector2& u : uvs) t[n++] = u;
    const int count = static_cast<int>(corners.size());
    // Drop repeated corners (poles of lathed shapes).
    Vector3 q[4];
    Vector2 qt[4];
    int m = 0;
    for (int i = 0; i < count; ++i) {
      // At a sphere's bottom pole the first two corners meet, so the quad becomes a triangle that
      // keeps the first one's uv.
      if (m > 0 && glm::length(p[i] - q[m - 1]) < 1e-7f) continue;
      q[m] = p[i];
      qt[m++] = t[i];
    }
    // The last corner can also meet the first: a quad of zero height, A, B, B, A, is A, B, A after
    // the loop and two corners after this line, and is then dropped.
    if (m > 1 && glm::length(q[m - 1] - q[0]) < 1e-7f) --m;
    if (m < 3) return;
    Vector3 normal = glm::cross(q[1] - q[0], q[2] - q[0]);
    if (glm::length(normal) < 1e-12f) return;
    // Corner 0 stays and the others swap order together with their uvs, which flips the winding: 0
    // 1 2 3 becomes 0 3 2 1.
    if (glm::dot(normal, outward) < 0) {
      std::reverse(q + 1, q + m);
      std::reverse(qt + 1, qt + m);
      normal = -normal;
    }
    normal = glm::normalize(normal);
    const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
    for (int i = 0; i < m; ++i) {
      mesh_->positions.push_back(q[i]);
      mesh_->normals.push_back(normal);
      mesh_->uvs.push_back(qt[i]);
    }
    auto& tris = mesh_->submeshes[0];
    // A fan from the first corner, which needs a convex polygon: four corners give 0 1 2 and 0 2
    // 3.
    for (int i = 1; i + 1 < m; ++i) {
      tris.push_back(base);
      tris.push_back(base + static_cast<std::uint32_t>(i));
      tris.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
  }

  MeshPtr Finish() {
    mesh_->RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  MeshPtr mesh_;
};

struct ProfilePoint {
  float radius;
  float y;
};

// Sweeps a profile (radius, height), running from the bottom to the top, around the y axis.
MeshPtr Lathe(std::string name, const std::vector<ProfilePoint>& profile, int segments) {
  segments = std::max(segments, 3);
  Builder b(std::move(name));
  const float step = 2 * math::kPi / static_cast<float>(segments);
  const float last = static_cast<float>(profile.size() - 1);
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    // The normal below points outwards only because the outline runs from bottom to top: a
    // cylinder's side, from (r, -h) to (r, h), gives (2h, 0). A reversed outline would turn the
    // faces inwards.
    const ProfilePoint p0 = profile[i], p1 = profile[i + 1];
    // Outward normal of the profile segment in the (radius, y) plane.
    const Vector2 n2(p1.y - p0.y, -(p1.radius - p0.radius));
    // v is spread by outline point, not by length: a cylinder's bottom cap, side and top cap each
    // take a third of the texture.
    const float v0 = static_cast<float>(i) / last, v1 = static_cast<float>(i + 1) / last;
    for (int j = 0; j < segments; ++j) {
      const float a0 = step * static_cast<float>(j), a1 = step * static_cast<float>(j + 1);
      const float am = (a0 + a1) * 0.5f;
      auto at = [](const ProfilePoint& p, float a) {
        return Vector3(p.radius * std::cos(a), p.y, p.radius * std::sin(a));
      };
      const float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
      b.Face({at(p0, a0), at(p0, a1), at(p1, a1), at(p1, a0)},
             {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
             Vector3(n2.x * std::cos(am), n2.y, n2.x * std::sin(am)));
    }
  }
  return b.Finish();
}

// A half circle from angle `from` to `to` (radians from the top pole) around a centre height.
void AddArc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to,
            int steps) {
  // Both ends are included, which gives steps + 1 points. steps must be at least 1, or t becomes 0
  // / 0.
  for (int i = 0; i <= steps; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({radius * std::sin(t), centreY + radius * std::cos(t)});
  }
}

}  // namespace

MeshPtr Box(const Vector3& size) {
  Builder b("Box");
  const Vector3 h = size * 0.5f;
  const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  auto face = [&](Vector3 n, Vector3 u, Vector3 v) {
    // Corners c - u - v, c - u + v, c + u + v, c + u - v around the face centre c.
    const Vector3 c = n * h;
    const Vector3 du = u * h, dv = v * h;
    b.Face({c - du - dv, c - du + dv, c + du + dv, c + du - dv}, {uv[0], uv[1], uv[2], uv[3]}, n);
  };
  // u cross v is -n in all six calls, so the corners already wind outwards and the texture runs
  // the same way round on each face.
  face({0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  face({0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
  face({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  face({-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  face({0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  face({0, -1, 0}, {1, 0, 0}, {0, 0, -1});
  return b.Finish();
}

MeshPtr Sphere(float radius, int segments, int rings) {
  // With one ring the outline would run from pole to pole along the axis and enclose nothing.
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  AddArc(profile, radius, 0, math::kPi, 0, rings);
  MeshPtr m = Lathe("Sphere", profile, segments);
  return m;
}

MeshPtr Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return Lathe("Cylinder", {{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height under two
  // radii gives 0; the two arcs then meet, and Face drops the empty strip between them.
  const float body = std::max(height - 2 * radius, 0.0f) * 0.5f;
  std::vector<ProfilePoint> profile;
  AddArc(profile, radius, -body, math::kPi, math::kPi * 0.5f, capRings);
  AddArc(profile, radius, body, math::kPi * 0.5f, 0, capRings);
  return Lathe("Capsule", profile, segments);
}

MeshPtr Cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return Lathe("Cone", {{0, -h}, {radius, -h}, {0, h}}, segments);
}

MeshPtr Plane(const Vector2& size, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  Builder b("Plane");
  const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
  const float dx = size.x / cellsX, dz = size.y / cellsZ;
  for (int i = 0; i < cellsX; ++i)
    for (int k = 0; k < cellsZ; ++k) {
      // Each cell shows its share of one texture: a size of 10 in two cells gives x from -5 to 0
      // with u from 0 to 0.5, then x from 0 to 5 with u from 0.5 to 1.
      const float xa = x0 + dx * i, xb = xa + dx, za = z0 + dz * k, zb = za + dz;
      const float ua = static_cast<float>(i) / cellsX, ub = static_cast<float>(i + 1) / cellsX;
      const float va = static_cast<float>(k) / cellsZ, vb = static_cast<float>(k + 1) / cellsZ;
      b.Face({{xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, {xb, 0, za}},
             {{ua, va}, {ua, vb}, {ub, vb}, {ub, va}}, {0, 1, 0});
    }
  return b.Finish();
}

MeshPtr Quad(const Vector2& size) {
  Builder b("Quad");
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  b.Face({{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
         {0, 0, -1});
  return b.Finish();
}

}  // namespace engine::primitives

/*
 * Gives box, sphere, capsule and mesh colliders their physics shape and their world-space
 * triangles. MakeShape takes the scale and fills a PhysicsShape with sizes already scaled; the
 * base AppendWorldTriangles turns that into triangles, and GetBounds encloses whatever triangles
 * the collider appends. Mesh colliders hand out their own triangles instead. Setters store the
 * value and then call MarkShapeChanged, which tells the physics world if the collider has one.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float MaxOf(float a, float b, float c) { return std::max(a, std::max(b, c)); }

// Makes every triangle of a convex surface around `centre` face outwards (clockwise fronts, with
// the outward normal given by cross(b - a, c - a) as Mesh computes it).
void FaceOutwards(const std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices,
                  std::size_t first, const Vector3& centre) {
  // Starting at `first` leaves triangles that were already in the shared list as they are.
  for (std::size_t i = first; i + 2 < indices.size(); i += 3) {
    const Vector3& a = vertices[indices[i]];
    const Vector3& b = vertices[indices[i + 1]];
    const Vector3& c = vertices[indices[i + 2]];
    Vector3 n = glm::cross(b - a, c - a);
    // The normal is compared with the direction from the centre to the triangle's midpoint, which
    // is reliable when the centre lies inside the convex surface. Swapping two corners reverses
    // the normal.
    if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0) std::swap(indices[i + 1], indices[i + 2]);
  }
}

// Rings of points from pole to pole; neighbouring rings are joined by quads, the poles by fans.
void AppendRings(const std::vector<std::vector<Vector3>>& rings, std::vector<Vector3>& vertices,
                 std::vector<std::uint32_t>& indices) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  std::vector<std::uint32_t> starts;
  for (const auto& ring : rings) {
    // Offsets are kept relative to base, which is added back when the indices are written.
    starts.push_back(static_cast<std::uint32_t>(vertices.size()) - base);
    vertices.insert(vertices.end(), ring.begin(), ring.end());
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const std::size_t n0 = rings[r].size(), n1 = rings[r + 1].size();
    const std::uint32_t s0 = base + starts[r], s1 = base + starts[r + 1];
    if (n0 == 1 || n1 == 1) {
      const bool topFan = n0 == 1;
      const std::uint32_t pole = topFan ? s0 : s1;
      const std::uint32_t ring = topFan ? s1 : s0;
      const std::size_t count = topFan ? n1 : n0;
      // The modulo joins the last ring point to the first, closing the fan. Winding doesn't matter
      // here, since FaceOutwards settles it afterwards.
      for (std::size_t i = 0; i < count; ++i)
        indices.insert(indices.end(), {pole, ring + static_cast<std::uint32_t>(i),
                                       ring + static_cast<std::uint32_t>((i + 1) % count)});
      continue;
    }
    // Point i of one ring is paired with point i of the next, so neighbouring rings that are not
    // poles must have equally many points.
    for (std::size_t i = 0; i < n0; ++i) {
      const auto a = s0 + static_cast<std::uint32_t>(i);
      const auto b = s0 + static_cast<std::uint32_t>((i + 1) % n0);
      const auto c = s1 + static_cast<std::uint32_t>(i);
      const auto d = s1 + static_cast<std::uint32_t>((i + 1) % n1);
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  }
}

// A capsule along local y with `halfSegment` between the centres of its caps (0: a sphere).
std::vector<std::vector<Vector3>> CapsuleRings(float radius, float halfSegment) {
  constexpr int kSegments = 8;
  constexpr int kRingsPerCap = 3;  // 30, 60 and 90 degrees from the pole
  std::vector<std::vector<Vector3>> rings;
  auto ring = [&](float latitude, float offset) {
    std::vector<Vector3> points;
    // Latitude is measured from the upper pole: with radius 1, 30 degrees gives a height of 0.87
    // and a ring radius of 0.5.
    const float y = std::cos(latitude) * radius + offset;
    const float r = std::sin(latitude) * radius;
    for (int i = 0; i < kSegments; ++i) {
      const float a = 2.0f * math::kPi * static_cast<float>(i) / kSegments;
      points.emplace_back(std::cos(a) * r, y, std::sin(a) * r);
    }
    rings.push_back(std::move(points));
  };
  rings.push_back({Vector3(0, radius + halfSegment, 0)});
  for (int i = 1; i <= kRingsPerCap; ++i)
    ring(math::kPi * 0.5f * static_cast<float>(i) / kRingsPerCap, halfSegment);
  // The second equator forms the lower end of the straight side. For a sphere it would coincide
  // with the first and add quads without area, so a sphere has 42 points and a capsule 50.
  if (halfSegment > 0) ring(math::kPi * 0.5f, -halfSegment);
  // Counting down gives 120 and then 150 degrees, keeping the rings in order from top to bottom as
  // AppendRings joins them.
  for (int i = kRingsPerCap - 1; i >= 1; --i)
    ring(math::kPi - math::kPi * 0.5f * static_cast<float>(i) / kRingsPerCap, -halfSegment);
  rings.push_back({Vector3(0, -radius - halfSegment, 0)});
  return rings;
}

}  // namespace

// ---- Collider ----

Collider::Collider(const Collider& other)
    : Component(other), trigger_(other.trigger_), center_(other.center_) {}

Collider::~Collider() {
  // The physics world was given a reference to this collider, so it has to let go before the
  // object is gone.
  if (physics_) physics_->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // The new value is stored first, so that ChangeKind finds it when it looks at the collider.
  if (physics_) physics_->ChangeKind(*this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
  // Set even without a physics world, so a change made while unregistered is still recorded.
  shapeDirty_ = true;
  if (physics_) physics_->MarkStructureDirty();
}

void Collider::OnEnable() {
  // Without a world, or in a world without physics, the collider stays unregistered and the
  // setters just store their values.
  if (World* world = GetWorld())
    if (auto* physics = world->Get<PhysicsWorld>()) physics->Register(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                    std::vector<std::uint32_t>& indices) const {
  const Transform& t = GetTransform();
  PhysicsShape shape;
  // The shape carries the scale as absolute values, so the points below need rotation and
  // translation but no further scaling. If there is no shape, both lists stay untouched.
  if (!MakeShape(Abs(t.LossyScale()), shape)) return;
  const Vector3 centre = t.TransformPoint(center_);
  const Quaternion rotation = t.Rotation();
  const std::size_t firstVertex = vertices.size();
  const std::size_t firstIndex = indices.size();
  const auto base = static_cast<std::uint32_t>(firstVertex);

  switch (shape.kind) {
    case PhysicsShape::Kind::Box: {
      const Vector3 h = shape.halfExtents;
      // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (h.x, -h.y, h.z).
      for (int i = 0; i < 8; ++i)
        vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
      static constexpr std::uint32_t kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
      for (const auto& f : kFaces)
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                       base + f[2], base + f[3]});
      break;
    }
    case PhysicsShape::Kind::Sphere:
      AppendRings(CapsuleRings(shape.radius, 0), vertices, indices);
      break;
    case PhysicsShape::Kind::Capsule: {
      // The height includes both caps: height 2 with radius 0.5 leaves 0.5 from the middle to each
      // cap centre.
      const float halfSegment = std::max(0.0f, shape.height * 0.5f - shape.radius);
      AppendRings(CapsuleRings(shape.radius, halfSegment), vertices, indices);
      if (shape.axis != 1)
        for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
          Vector3& p = vertices[i];
          // The rings are built along y, so swapping y with x or z lays the capsule along its
          // axis. The swap mirrors the points, which is harmless because FaceOutwards runs later.
          p = shape.axis == 0 ? Vector3(p.y, p.x, p.z) : Vector3(p.x, p.z, p.y);
        }
      break;
    }
    case PhysicsShape::Kind::ConvexHull:
      return;  // mesh colliders give their own triangles
  }
  // Begins at firstVertex, as earlier vertices in the list may belong to other colliders and are
  // already placed.
  for (std::size_t i = firstVertex; i < vertices.size(); ++i)
    vertices[i] = centre + rotation * vertices[i];
  // Runs after the move because `centre` is a world position and must be compared with world
  // vertices.
  FaceOutwards(vertices, indices, firstIndex, centre);
}

Bounds Collider::GetBounds() const {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
  AppendWorldTriangles(vertices, indices);
  // A collider without triangles gets a box of no size at its centre.
  if (vertices.empty()) return {GetTransform().TransformPoint(center_), Vector3(0)};
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Bounds::FromMinMax(lo, hi);
}

// ---- shapes ----

namespace {
// Lower limit for half extents and radii, so that a size or scale of zero still gives a shape with
// volume. A flat box ends up 0.002 thick.
constexpr float kMinimumExtent = 1e-3f;
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  MarkShapeChanged();
}

bool BoxCollider::MakeShape(const Vector3& scale, PhysicsShape& shape) const {
  shape.kind = PhysicsShape::Kind::Box;
  shape.halfExtents = glm::max(Abs(size_) * scale * 0.5f, Vector3(kMinimumExtent));
  return true;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

bool SphereCollider::MakeShape(const Vector3& scale, PhysicsShape& shape) const {
  shape.kind = PhysicsShape::Kind::Sphere;
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 3,
  // 2) becomes 1.5.
  shape.radius = std::max(std::fabs(radius_) * MaxOf(scale.x, scale.y, scale.z), kMinimumExtent);
  return true;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  MarkShapeChanged();
}

bool CapsuleCollider::MakeShape(const Vector3& scale, PhysicsShape& shape) const {
  // The axis number also indexes the scale, so the Axis values must run 0, 1, 2 for x, y, z.
  const int axis = static_cast<int>(direction_);
  const float along = scale[axis];
  const float across = axis == 0   ? std::max(scale.y, scale.z)
                       : axis == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
  shape.kind = PhysicsShape::Kind::Capsule;
  shape.axis = axis;
  shape.radius = std::max(std::fabs(radius_) * across, kMinimumExtent);
  // The height never drops below the two caps. With radius 0.5, height 2, axis y and scale (3, 1,
  // 1), the radius becomes 1.5 and the height 3, which is a sphere.
  shape.height = std::max(std::fabs(height_) * along, shape.radius * 2.0f);
  return true;
}

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  MarkShapeChanged();
}

bool MeshCollider::MakeShape(const Vector3& scale, PhysicsShape& shape) const {
  // Fewer than three points cannot span a surface, so the caller is told there is no shape.
  if (!mesh_ || mesh_->positions.size() < 3) return false;
  shape.kind = PhysicsShape::Kind::ConvexHull;
  // Faceted meshes repeat every corner once per face; the hull is built several times faster
  // from each point once. The repeats are dropped through a hash table first, so that only the
  // distinct points are sorted (the hull is handed them in order).
  const std::vector<Vector3>& positions = mesh_->positions;
  // A power of two lets the mask below stand in for a modulo. At twice the number of positions the
  // table is at most half full, so probing always reaches a free slot: 10 positions get 32 slots.
  std::size_t capacity = 16;
  while (capacity < positions.size() * 2) capacity *= 2;
  constexpr std::uint32_t kFree = ~std::uint32_t{0};
  std::vector<std::uint32_t> slots(capacity, kFree);
  // The slots hold indices into this list counted from zero, so it must start empty.
  shape.points.clear();
  shape.points.reserve(positions.size());
  for (const Vector3& position : positions) {
    // Adding zero turns -0 into 0, so that points equal as numbers hash alike.
    const Vector3 p = position * scale + Vector3(0.0f);
    std::uint32_t bits[3];
    std::memcpy(bits, &p.x, sizeof bits);
    std::size_t slot =
        (bits[0] * 73856093u ^ bits[1] * 19349663u ^ bits[2] * 83492791u) & (capacity - 1);
    // Linear probing with wrap-around: the walk ends at a free slot, where the point is new, or at
    // an equal point, which makes this one a repeat.
    for (;; slot = (slot + 1) & (capacity - 1)) {
      if (slots[slot] == kFree) {
        slots[slot] = static_cast<std::uint32_t>(shape.points.size());
        shape.points.push_back(p);
        break;
      }
      if (shape.points[slots[slot]] == p) break;
    }
  }
  // Orders by x, then y, then z, so the same set of points gives the same list whatever their
  // order in the mesh.
  const auto less = [](const Vector3& a, const Vector3& b) {
    return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.z < b.z);
  };
  std::sort(shape.points.begin(), shape.points.end(), less);
  return true;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                        std::vector<std::uint32_t>& indices) const {
  if (!mesh_ || mesh_->positions.empty()) return;
  const Transform& t = GetTransform();
  // The full matrix is used here, negative scale included, unlike the base method, which works
  // from absolute scale.
  const Matrix4& toWorld = t.LocalToWorldMatrix();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const Vector3& p : mesh_->positions)
    vertices.emplace_back(toWorld * Vector4(p + Center(), 1.0f));
  // A mirroring scale turns the winding over.
  const Vector3 s = t.LossyScale();
  // An odd number of negative axes mirrors the mesh; two of them amount to a half turn, so (-1,
  // -1, 1) keeps its winding.
  const bool mirrored = s.x * s.y * s.z < 0;
  const auto count = static_cast<std::uint32_t>(mesh_->positions.size());
  for (const auto& triangles : mesh_->submeshes)
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      // Indices are checked against this mesh's own count before base is added; otherwise a bad
      // one could point into another collider's vertices. The whole triangle is dropped, keeping
      // the list in threes.
      if (triangles[i] >= count || triangles[i + 1] >= count || triangles[i + 2] >= count) continue;
      indices.push_back(base + triangles[i]);
      indices.push_back(base + (mirrored ? triangles[i + 2] : triangles[i + 1]));
      indices.push_back(base + (mirrored ? triangles[i + 1] : triangles[i + 2]));
    }
}

}  // namespace engine

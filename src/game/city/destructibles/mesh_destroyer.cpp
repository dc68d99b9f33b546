/*
 * Breaks an object's mesh into solid pieces by repeated random plane cuts. DestroyMesh copies the
 * mesh into one PartMesh, and each pass replaces every part with the two halves GenerateMesh
 * builds from it. GenerateMesh sorts triangles by side, splits those that cross the plane and lets
 * AddEdge close the hole with a cap. The final parts become game objects, are pushed apart, and
 * the source object is destroyed. GenerateMesh and AddEdge share the edge fields and coloured_, so
 * AddEdge is only meaningful during a GenerateMesh call.
 */
#include "game/city/destructibles/mesh_destroyer.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/destructibles/dont_colliding_with_player.h"

namespace Game::DestroyableObjects {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Lengths up to this count as zero: the direction of such a vector is the zero vector.
constexpr float kShortest = 0.00001f;

// Gives the zero vector for a near-zero input, where a plain division would yield huge or NaN
// components.
Vector3 Normalize(const Vector3& v) {
  const float length = glm::length(v);
  return length > kShortest ? v / length : Vector3(0);
}

// Where the edge from a to b crosses the plane, and how far along the edge that is (0 at a, 1 at
// b, clamped) for blending what the corners carry.
struct Cut {
  Vector3 point;
  float factor;
};

// Solves dot(normal, a + u * t) + distance = 0 for t, a length along the edge. For the plane y = 1
// (normal (0,1,0), distance -1), with a at y = 0 and b at y = 4 straight above, t is 1 and the
// factor 1 / 4 = 0.25.
Cut CutEdge(const MeshDestroyer::Plane& plane, const Vector3& a, const Vector3& b) {
  // Normalize(b - a) with the length kept, which the blend factor needs too.
  const Vector3 edge = b - a;
  const float length = glm::length(edge);
  const Vector3 u = length > kShortest ? edge / length : Vector3(0);
  const float along = glm::dot(u, plane.normal);
  // An edge parallel to the plane, or one too short to have a direction, has along == 0; it then
  // yields a itself with factor 0 instead of dividing by zero.
  const float t = along == 0 ? 0.0f : (-glm::dot(plane.normal, a) - plane.distance) / along;
  return {a + u * t, length > 0 ? engine::math::Clamp01(t / length) : 0.0f};
}

Color Blend(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

// distance is computed from the normalized member, not from the argument, so normal must be
// declared before distance in the class: members are initialized in declaration order.
MeshDestroyer::Plane::Plane(const Vector3& normal_, const Vector3& point)
    : normal(Normalize(normal_)), distance(-glm::dot(normal, point)) {}

MeshDestroyer::Plane MeshDestroyer::Plane::Through(const Vector3& a, const Vector3& b,
                                                   const Vector3& c) {
  Plane plane;
  // The order of the points decides which way the normal looks: swapping b and c reverses it.
  // Three points on one line give a zero normal.
  plane.normal = Normalize(glm::cross(b - a, c - a));
  plane.distance = -glm::dot(plane.normal, a);
  return plane;
}

// Each triangle brings three vertices of its own, shared with no other, so corners can carry
// different normals and UVs. With 6 vertices already stored, the new indices are 6, 7 and 8.
void MeshDestroyer::PartMesh::AddTriangle(int submesh, const Vector3& vert1, const Vector3& vert2,
                                          const Vector3& vert3, const Vector3& normal1,
                                          const Vector3& normal2, const Vector3& normal3,
                                          const Vector2& uv1, const Vector2& uv2,
                                          const Vector2& uv3) {
  // Lists for skipped lower sub-meshes are created empty, so a list's index stays the sub-mesh
  // number.
  if (_Triangles.size() <= static_cast<std::size_t>(submesh)) _Triangles.resize(submesh + 1);
  std::vector<std::uint32_t>& triangles = _Triangles[submesh];
  const auto first = static_cast<std::uint32_t>(_Verticies.size());
  triangles.push_back(first);
  triangles.push_back(first + 1);
  triangles.push_back(first + 2);
  _Verticies.push_back(vert1);
  _Verticies.push_back(vert2);
  _Verticies.push_back(vert3);
  boundsMin_ = glm::min(boundsMin_, glm::min(vert1, glm::min(vert2, vert3)));
  boundsMax_ = glm::max(boundsMax_, glm::max(vert1, glm::max(vert2, vert3)));
  _Normals.push_back(normal1);
  _Normals.push_back(normal2);
  _Normals.push_back(normal3);
  _UVs.push_back(uv1);
  _UVs.push_back(uv2);
  _UVs.push_back(uv3);
}

// A part must use one overload throughout: mixing them would leave fewer colours than vertices and
// shift the colours onto the wrong corners.
void MeshDestroyer::PartMesh::AddTriangle(int submesh, const Vector3& vert1, const Vector3& vert2,
                                          const Vector3& vert3, const Vector3& normal1,
                                          const Vector3& normal2, const Vector3& normal3,
                                          const Vector2& uv1, const Vector2& uv2,
                                          const Vector2& uv3, const Color& color1,
                                          const Color& color2, const Color& color3) {
  AddTriangle(submesh, vert1, vert2, vert3, normal1, normal2, normal3, uv1, uv2, uv3);
  _Colors.push_back(color1);
  _Colors.push_back(color2);
  _Colors.push_back(color3);
}

// Ends the building stage: the underscored lists become the arrays that the next pass and
// MakeGameobject read.
void MeshDestroyer::PartMesh::FillArrays() {
  Bounds = engine::Bounds::FromMinMax(boundsMin_, boundsMax_);
  // Nothing reads the building lists afterwards, so they are handed over instead of copied.
  Vertices = std::move(_Verticies);
  Normals = std::move(_Normals);
  UV = std::move(_UVs);
  Colors = std::move(_Colors);
  Triangles = std::move(_Triangles);
  // A moved-from vector is valid but its content is unspecified; clearing makes the building lists
  // surely empty.
  _Verticies.clear();
  _Normals.clear();
  _UVs.clear();
  _Colors.clear();
  _Triangles.clear();
}

void MeshDestroyer::PartMesh::MakeGameobject(MeshDestroyer& original,
                                             bool dontCollidingWithPlayer) {
  engine::GameObject& source = original.GetGameObject();
  const engine::Transform& from = source.GetTransform();
  engine::GameObject& piece = source.GetScene().CreateObject(source.Name());
  // Put together while inactive: the physics world then takes the finished piece in with the
  // others in one go, instead of once for each setting of each body.
  piece.SetActive(false);
  engine::Transform& to = piece.GetTransform();
  to.SetPositionAndRotation(from.Position(), from.Rotation());
  to.SetLocalScale(from.LocalScale());

  const engine::MeshFilter* sourceFilter = source.GetComponent<engine::MeshFilter>();
  auto mesh = std::make_shared<engine::Mesh>();
  if (sourceFilter && sourceFilter->SharedMesh()) mesh->name = sourceFilter->SharedMesh()->name;
  // The piece is made once: its arrays go into its mesh rather than being copied there.
  mesh->positions = std::move(Vertices);
  mesh->normals = std::move(Normals);
  mesh->uvs = std::move(UV);
  mesh->colors = std::move(Colors);
  mesh->submeshes = std::move(Triangles);
  if (mesh->submeshes.empty()) mesh->submeshes.emplace_back();
  mesh->RecalculateBounds();
  // DestroyMesh reads this centre later for the push, after the vertex arrays have gone into the
  // mesh.
  Bounds = mesh->GetBounds();

  piece.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
  auto& renderer = piece.AddComponent<engine::MeshRenderer>();
  // Slot i belongs to sub-mesh i, which works because GenerateMesh keeps the source's sub-mesh
  // numbering.
  if (const auto* sourceRenderer = source.GetComponent<engine::MeshRenderer>())
    renderer.SetSharedMaterials(sourceRenderer->SharedMaterials());
  // A cut can miss a part and leave one half without vertices. Such a piece gets no collider or
  // body, its Rigidbody handle stays unset, and the push loop passes over it.
  if (!mesh->positions.empty()) {
    piece.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
    auto& body = piece.AddComponent<engine::Rigidbody>();
    body.SetMass(PIECE_MASS);
    Rigidbody = body;
  }
  if (dontCollidingWithPlayer) piece.AddComponent<DestroyableObjects::DontCollidingWithPlayer>();
  piece.SetActive(true);
  GameObject = piece;
}

void MeshDestroyer::Start() { DestroyMesh(); }

// Copies the mesh into the form GenerateMesh expects: normals and UVs as many as vertices, colours
// either as many or none, indices in whole triangles and in range. On false the part may be half
// filled and must not be used.
bool MeshDestroyer::WholeMesh(const engine::Mesh& mesh, PartMesh& part) {
  const std::size_t count = mesh.positions.size();
  if (count == 0) return false;
  part.Vertices = mesh.positions;
  if (mesh.normals.size() == count) {
    part.Normals = mesh.normals;
  } else {
    engine::Mesh copy = mesh;  // a mesh without normals gets the faceted ones
    copy.RecalculateNormals();
    part.Normals = std::move(copy.normals);
  }
  // Missing or mismatched UVs become zeros, since GenerateMesh reads a UV for each corner without
  // checking.
  part.UV = mesh.uvs.size() == count ? mesh.uvs : std::vector<Vector2>(count, Vector2(0));
  // Left empty on a mismatch, which makes the later cuts run without colours.
  if (mesh.colors.size() == count) part.Colors = mesh.colors;
  part.Triangles = mesh.submeshes;
  for (std::vector<std::uint32_t>& triangles : part.Triangles) {
    // Drops an incomplete last triangle: 8 indices become 6.
    triangles.resize(triangles.size() / 3 * 3);
    for (std::uint32_t index : triangles)
      if (index >= count) return false;
  }
  // The bounds as they are now, worked out here: the mesh may be shared and stays untouched.
  part.Bounds = engine::Bounds::FromMinMax(mesh.positions[0], mesh.positions[0]);
  for (const Vector3& p : mesh.positions) part.Bounds.Encapsulate(p);
  return true;
}

// Picks a random direction and a random point in the scaled box. The scale multiplies the corner
// coordinates, so the box changes size about the mesh's origin rather than its own centre.
MeshDestroyer::Plane MeshDestroyer::DrawPlane(const engine::Bounds& box) {
  const Vector3 normal = engine::Random::OnUnitSphere();
  const Vector3 min = box.Min() * CUT_POINT_SCALE;
  const Vector3 max = box.Max() * CUT_POINT_SCALE;
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return Plane(normal, {x, y, z});
}

// Without a usable mesh it logs and returns early, leaving the object standing unbroken.
void MeshDestroyer::DestroyMesh() {
  engine::GameObject& self = GetGameObject();
  const engine::MeshFilter* filter = self.GetComponent<engine::MeshFilter>();
  if (!filter || !filter->SharedMesh()) {
    engine::Log::Error("MeshDestroyer on \"" + self.Name() + "\" has no mesh to break");
    return;
  }
  const engine::Mesh& source = *filter->SharedMesh();
  PartMesh whole;
  if (!WholeMesh(source, whole)) {
    engine::Log::Error("MeshDestroyer on \"" + self.Name() + "\": mesh \"" + source.name +
                       "\" is empty or indexes past its vertices");
    return;
  }

  parts_.clear();
  parts_.push_back(std::move(whole));
  std::vector<PartMesh> next;
  // Each pass doubles the parts: 3 passes make 8, and 0 passes leave the mesh whole as a single
  // piece.
  for (int pass = 0; pass < CutCascades; ++pass) {
    next.clear();
    next.reserve(parts_.size() * 2);
    for (const PartMesh& part : parts_) {
      engine::Bounds box = part.Bounds;
      // Extents are half sizes, so half the growth goes to each: a growth of 0.5 would add 0.25
      // per extent. The box is a copy, and the part's own bounds stay as they are.
      box.extents += Vector3(CUT_BOX_GROWTH * 0.5f);
      // Drawn once per part and used for both halves; a second draw would give halves that do not
      // fit together.
      const Plane plane = DrawPlane(box);
      next.push_back(GenerateMesh(part, plane, true));
      next.push_back(GenerateMesh(part, plane, false));
    }
    std::swap(parts_, next);
  }

  // All pieces first, then the pushes: the forces act in the same next step either way, and
  // the physics world takes the new bodies in at once instead of once per piece.
  for (PartMesh& part : parts_) part.MakeGameobject(*this, DontCollidingWithPlayer);
  const Vector3 origin = self.GetTransform().Position();
  // The force points from the mesh's origin towards the piece's centre and grows with that
  // distance: a centre of (0,2,0) and an ExplodeForce of 100 give (0,200,0). Applied at the
  // source's position rather than the piece's centre of mass, it can also set the piece spinning.
  for (PartMesh& part : parts_)
    if (engine::Rigidbody* body = part.Rigidbody.Get())
      body->AddForceAtPosition(part.Bounds.center * ExplodeForce, origin);
  // Comes last, because the pieces take their name, pose and materials from this object.
  engine::Destroy(self);
}

// Builds the half of `original` whose corners have GetSide equal to `left`. DestroyMesh calls it
// twice with the same plane, so each corner lands in exactly one half.
MeshDestroyer::PartMesh MeshDestroyer::GenerateMesh(const PartMesh& original, const Plane& plane,
                                                    bool left) {
  PartMesh part;
  // Up to all of the source on one side, and a little for the cut and its cap: room for it up
  // front, so that the lists never grow by copying.
  const std::size_t expected = original.Vertices.size() + 64;
  part._Verticies.reserve(expected);
  part._Normals.reserve(expected);
  part._UVs.reserve(expected);
  // Must be set before the first AddEdge, which reads it to choose the same AddTriangle overload
  // as `add` does here.
  coloured_ = !original.Colors.empty() && original.Colors.size() == original.Vertices.size();
  const bool coloured = coloured_;
  if (coloured) part._Colors.reserve(expected);
  const auto& V = original.Vertices;
  const auto& N = original.Normals;
  const auto& UV = original.UV;
  const Color white = Color::White();
  auto colorOf = [&](std::uint32_t i) -> const Color& {
    return coloured ? original.Colors[i] : white;
  };
  // Adds a triangle, with its colours when the source has them.
  auto add = [&](int submesh, const Vector3& v1, const Vector3& v2, const Vector3& v3,
                 const Vector3& n1, const Vector3& n2, const Vector3& n3, const Vector2& uv1,
                 const Vector2& uv2, const Vector2& uv3, const Color& c1, const Color& c2,
                 const Color& c3) {
    if (coloured)
      part.AddTriangle(submesh, v1, v2, v3, n1, n2, n3, uv1, uv2, uv3, c1, c2, c3);
    else
      part.AddTriangle(submesh, v1, v2, v3, n1, n2, n3, uv1, uv2, uv3);
  };
  // The caps of the two halves look in opposite directions along the plane's normal.
  const Vector3 capNormal = left ? -plane.normal : plane.normal;

  for (std::size_t i = 0; i < original.Triangles.size(); ++i) {
    const int submesh = static_cast<int>(i);
    // Every sub-mesh of the source has its list, so that every material keeps its slot.
    if (part._Triangles.size() <= i) part._Triangles.resize(i + 1);
    part._Triangles[i].reserve(original.Triangles[i].size() + 192);
    // Each sub-mesh starts a cap of its own, so cap triangles go to the sub-mesh whose triangles
    // were cut and take its material.
    edgeSet = false;
    const std::vector<std::uint32_t>& triangles = original.Triangles[i];
    for (std::size_t j = 0; j + 2 < triangles.size(); j += 3) {
      const std::uint32_t corner[3] = {triangles[j], triangles[j + 1], triangles[j + 2]};
      bool kept[3];
      int keptCount = 0;
      for (int k = 0; k < 3; ++k) {
        kept[k] = plane.GetSide(V[corner[k]]) == left;
        keptCount += kept[k] ? 1 : 0;
      }
      if (keptCount == 0) continue;
      if (keptCount == 3) {
        const std::uint32_t a = corner[0], b = corner[1], c = corner[2];
        add(submesh, V[a], V[b], V[c], N[a], N[b], N[c], UV[a], UV[b], UV[c], colorOf(a),
            colorOf(b), colorOf(c));
        continue;
      }

      // The lone corner differs from the other two.
      const int lone = kept[1] == kept[2] ? 0 : (kept[0] == kept[2] ? 1 : 2);
      // Taking the corners in cyclic order keeps the winding: when corner 2 is the lone one, s1 is
      // corner 0 and s2 is corner 1. The lone corner may be on the kept or the dropped side.
      const std::uint32_t s = corner[lone];
      const std::uint32_t s1 = corner[(lone + 1) % 3];
      const std::uint32_t s2 = corner[(lone + 2) % 3];

      // Both cuts are measured from the lone corner. The other half has the same lone corner,
      // since its kept flags are just inverted, so both halves compute identical cut points and
      // their borders match.
      const Cut cut1 = CutEdge(plane, V[s], V[s1]);
      const Cut cut2 = CutEdge(plane, V[s], V[s2]);
      const Vector3 normal1 = N[s] + (N[s1] - N[s]) * cut1.factor;
      const Vector3 normal2 = N[s] + (N[s2] - N[s]) * cut2.factor;
      const Vector2 uv1 = UV[s] + (UV[s1] - UV[s]) * cut1.factor;
      const Vector2 uv2 = UV[s] + (UV[s2] - UV[s]) * cut2.factor;
      const Color color1 = coloured ? Blend(colorOf(s), colorOf(s1), cut1.factor) : white;
      const Color color2 = coloured ? Blend(colorOf(s), colorOf(s2), cut2.factor) : white;

      // Runs for one or two kept corners alike, as either way the cut leaves one open edge to be
      // capped.
      AddEdge(submesh, part, capNormal, cut1.point, cut2.point, uv1, uv2, color1, color2);

      // Only the lone corner is kept: the triangle shrinks to its tip between the two cut points.
      if (keptCount == 1) {
        add(submesh, V[s], cut1.point, cut2.point, N[s], normal1, normal2, UV[s], uv1, uv2,
            colorOf(s), color1, color2);
      } else {
        // Two corners are kept, leaving the four-sided rest cut1, s1, s2, cut2. It is split along
        // the line from cut1 to s2 into two triangles with the winding of the source.
        add(submesh, cut1.point, V[s1], V[s2], normal1, N[s1], N[s2], uv1, UV[s1], UV[s2], color1,
            colorOf(s1), colorOf(s2));
        add(submesh, cut1.point, V[s2], cut2.point, normal1, N[s2], normal2, uv1, UV[s2], uv2,
            color1, colorOf(s2), color2);
      }
    }
  }
  // Needed before returning: until then the arrays the next pass reads are empty.
  part.FillArrays();
  return part;
}

// Builds the cap as a fan. The first edge only supplies the anchor point, and each later edge adds
// one triangle from the anchor to its two ends, so 4 cut triangles in a sub-mesh give 3 cap
// triangles.
void MeshDestroyer::AddEdge(int subMesh, PartMesh& partMesh, const Vector3& normal,
                            const Vector3& vertex1, const Vector3& vertex2, const Vector2& uv1,
                            const Vector2& uv2, const Color& color1, const Color& color2) {
  if (!edgeSet) {
    edgeSet = true;
    edgeVertex = vertex1;
    edgeUV = uv1;
    edgeColor = color1;
    return;
  }
  edgePlane = Plane::Through(edgeVertex, vertex1, vertex2);
  // Tests whether the triangle in its given order faces along the cap normal; if not, the last two
  // points are swapped, because edges arrive in either direction and a wrongly wound triangle
  // would face into the piece.
  const bool facing = edgePlane.GetSide(edgeVertex + normal);
  const Vector3& second = facing ? vertex1 : vertex2;
  const Vector3& third = facing ? vertex2 : vertex1;
  // All three corners take the cap normal, so the cut surface is shaded flat instead of blending
  // with the outer skin.
  if (coloured_)
    partMesh.AddTriangle(subMesh, edgeVertex, second, third, normal, normal, normal, edgeUV, uv1,
                         uv2, edgeColor, color1, color2);
  else
    partMesh.AddTriangle(subMesh, edgeVertex, second, third, normal, normal, normal, edgeUV, uv1,
                         uv2);
}

}  // namespace Game::DestroyableObjects

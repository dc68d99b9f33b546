#pragma once
// Breaks a crashed building into flying pieces. The first time it runs it cuts its object's mesh
// with random planes CutCascades times over (every pass cuts every piece once, so there are
// 2^CutCascades pieces), closes every cut with a cap, makes every piece an object of its own with
// the building's materials, a convex collider and a rigid body of PIECE_MASS, pushes the pieces
// apart with ExplodeForce and destroys the object it sits on. With DontCollidingWithPlayer the
// pieces stop blocking the monster, fade out and go by themselves.
//
// Everything is in the mesh's own coordinates. A point on a cutting plane counts as behind it.
// Pieces keep one sub-mesh per sub-mesh of the source, so every material still has its triangles,
// and carry the vertex colours of a coloured mesh through the cuts.
//
// A plane can miss a piece: one side then gets all of it and the other nothing. The empty piece
// still becomes an object (with its empty mesh and renderer, and the fading), but it gets neither
// a collider nor a rigid body: it has no shape to collide with, and a body without one would only
// fall for ever.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace Game::DestroyableObjects {

class MeshDestroyer : public engine::Component {
 public:
  static constexpr float PIECE_MASS = 100;
  // The box a cutting plane is drawn from grows by this much in each dimension.
  static constexpr float CUT_BOX_GROWTH = 0.5f;
  // The plane's point is drawn from the grown box's corners scaled by this.
  static constexpr float CUT_POINT_SCALE = 0.25f;

  static void Fields(engine::FieldList<MeshDestroyer>& f) {
    f.Add("CutCascades", &MeshDestroyer::CutCascades);
    f.Add("ExplodeForce", &MeshDestroyer::ExplodeForce);
    f.Add("DontCollidingWithPlayer", &MeshDestroyer::DontCollidingWithPlayer);
  }

  // A unit normal and a distance: x is in front when normal·x + distance > 0.
  struct Plane {
    engine::Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    // The plane through `point` facing along `normal` (normalised here).
    Plane(const engine::Vector3& normal, const engine::Vector3& point);
    // The plane through three points, facing along (b - a) x (c - a).
    static Plane Through(const engine::Vector3& a, const engine::Vector3& b,
                         const engine::Vector3& c);
    // True in front; a point on the plane is behind it.
    bool GetSide(const engine::Vector3& point) const {
      return glm::dot(normal, point) + distance > 0;
    }
  };

  // One piece: the lists it is built in, the arrays its mesh is made from, its box and, once made,
  // its object and body. Vertices are never shared between triangles.
  class PartMesh {
   public:
    std::vector<engine::Vector3> _Verticies;
    std::vector<engine::Vector3> _Normals;
    std::vector<engine::Vector2> _UVs;
    std::vector<engine::Color> _Colors;  // kept only when the source mesh is coloured
    std::vector<std::vector<std::uint32_t>> _Triangles;

    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector3> Normals;
    std::vector<engine::Vector2> UV;
    std::vector<engine::Color> Colors;
    std::vector<std::vector<std::uint32_t>> Triangles;

    // Starts as an empty box at the origin and grows with every triangle.
    engine::Bounds Bounds{};
    engine::Handle<engine::GameObject> GameObject;
    engine::Handle<engine::Rigidbody> Rigidbody;

    void AddTriangle(int submesh, const engine::Vector3& vert1, const engine::Vector3& vert2,
                     const engine::Vector3& vert3, const engine::Vector3& normal1,
                     const engine::Vector3& normal2, const engine::Vector3& normal3,
                     const engine::Vector2& uv1, const engine::Vector2& uv2,
                     const engine::Vector2& uv3);
    // The same with vertex colours, for a coloured source.
    void AddTriangle(int submesh, const engine::Vector3& vert1, const engine::Vector3& vert2,
                     const engine::Vector3& vert3, const engine::Vector3& normal1,
                     const engine::Vector3& normal2, const engine::Vector3& normal3,
                     const engine::Vector2& uv1, const engine::Vector2& uv2,
                     const engine::Vector2& uv3, const engine::Color& color1,
                     const engine::Color& color2, const engine::Color& color3);
    // Hands the building lists over to the finished arrays (the lists are left empty) and sets
    // Bounds round what AddTriangle added.
    void FillArrays();
    bool IsEmpty() const { return Vertices.empty(); }
    // The piece as a top-level object placed like `original`, with a renderer showing its
    // materials; a collider and a body unless the piece is empty; the fading when asked. The
    // finished arrays move into the piece's mesh.
    void MakeGameobject(MeshDestroyer& original, bool dontCollidingWithPlayer);

   private:
    engine::Vector3 boundsMin_{0}, boundsMax_{0};
  };

  int CutCascades = 1;
  float ExplodeForce = 0;
  bool DontCollidingWithPlayer = true;

  void Start() override;

  // The whole shatter; runs once, when the component is first run.
  void DestroyMesh();
  // The part of `original` in front of the plane (left) or behind it (not left), its cuts capped.
  PartMesh GenerateMesh(const PartMesh& original, const Plane& plane, bool left);
  // One cut segment of sub-mesh `subMesh` for the cap: the first of a sub-mesh is the fan's
  // centre, every later one adds a triangle facing along `normal`.
  void AddEdge(int subMesh, PartMesh& partMesh, const engine::Vector3& normal,
               const engine::Vector3& vertex1, const engine::Vector3& vertex2,
               const engine::Vector2& uv1, const engine::Vector2& uv2,
               const engine::Color& color1 = engine::Color::White(),
               const engine::Color& color2 = engine::Color::White());

  // The pieces the last shatter made, in order (each parent's front half before its back half).
  const std::vector<PartMesh>& Parts() const { return parts_; }

 private:
  // The first piece: the whole mesh.
  static bool WholeMesh(const engine::Mesh& mesh, PartMesh& part);
  static Plane DrawPlane(const engine::Bounds& box);

  // The cap builder, reset for each sub-mesh of each cut.
  bool edgeSet = false;
  engine::Vector3 edgeVertex{0};
  engine::Vector2 edgeUV{0};
  engine::Color edgeColor = engine::Color::White();
  Plane edgePlane;

  bool coloured_ = false;  // the source mesh has vertex colours
  std::vector<PartMesh> parts_;
};

}  // namespace Game::DestroyableObjects

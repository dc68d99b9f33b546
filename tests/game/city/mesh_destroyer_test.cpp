// Shattering a crashed building: how many pieces, how each cut is split and capped, what each piece
// becomes, and how the pieces move off.

#include "game/city/destructibles/mesh_destroyer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/services/engine_services.h"
#include "engine/testing/hull_check.h"
#include "engine/testing/test_world.h"
#include "game/city/destructibles/dont_colliding_with_player.h"

namespace {

using engine::Vector3;
using Game::DestroyableObjects::DontCollidingWithPlayer;
using Game::DestroyableObjects::MeshDestroyer;
using PartMesh = MeshDestroyer::PartMesh;
using Plane = MeshDestroyer::Plane;

// The building and its pieces share this name, which is how Pieces finds them. A building that has
// not shattered is therefore counted as well.
constexpr const char* kBuilding = "Crashed building";

float TriangleArea(const Vector3& a, const Vector3& b, const Vector3& c) {
  return 0.5f * glm::length(glm::cross(b - a, c - a));
}

// Every triangle of a piece's finished arrays, as corner indices.
template <class F>
void ForEachTriangle(const PartMesh& part, F&& f) {
  // The indices point into the piece's one vertex list, whichever sub-mesh they come from. The
  // bound i + 2 leaves out an incomplete triple at the end of a list.
  for (const auto& triangles : part.Triangles)
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
      f(triangles[i], triangles[i + 1], triangles[i + 2]);
}

// Caps count too, so a half that was really cut has more area than its share of the source
// surface.
float Area(const PartMesh& part) {
  float area = 0;
  ForEachTriangle(part, [&](auto a, auto b, auto c) {
    area += TriangleArea(part.Vertices[a], part.Vertices[b], part.Vertices[c]);
  });
  return area;
}

// One part of a triangle soup made of a single triangle.
PartMesh Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  PartMesh part;
  // The normals all point along +z whatever way the corners face. That is enough for the corner
  // cases, which look only at vertex counts and areas. FillArrays then has to run, because the
  // helpers read the finished arrays and not the added triangles.
  part.AddTriangle(0, a, b, c, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0}, {1, 0}, {0, 1});
  part.FillArrays();
  return part;
}

// Copies the arrays as they are, so corners that triangles share in the mesh stay shared. Pieces
// from GenerateMesh differ in this: they hold three vertices for each triangle.
PartMesh WholeMesh(const engine::Mesh& mesh) {
  PartMesh part;
  part.Vertices = mesh.positions;
  part.Normals = mesh.normals;
  part.UV = mesh.uvs;
  part.Triangles = mesh.submeshes;
  return part;
}

class ShatterTest : public ::testing::Test {
 protected:
  ShatterTest() {
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({}, &prefs));
    // Static state is reset before and after each test, so nothing left in statics passes from one
    // test to the next.
    engine::StaticReset::ResetAll();
    physics = world.GetWorld().Get<engine::PhysicsWorld>();
  }
  // The body of a destructor runs before the members are destroyed, so the reset happens while the
  // world still exists.
  ~ShatterTest() override { engine::StaticReset::ResetAll(); }

  // A box whose faces are split between two materials.
  static engine::MeshPtr TwoMaterialBox() {
    engine::MeshPtr mesh = engine::primitives::Box({2, 3, 2});
    const std::vector<std::uint32_t> all = mesh->submeshes[0];
    // The split must fall between two triangles, which needs an even number of them. With two
    // triangles to a face, the box has 36 indices and each material gets 18, or 6 whole triangles.
    const auto half = static_cast<std::ptrdiff_t>(all.size() / 2);
    mesh->submeshes = {{all.begin(), all.begin() + half}, {all.begin() + half, all.end()}};
    return mesh;
  }

  // A crashed building of two materials hanging in the air, its shatterer not yet run.
  MeshDestroyer& Building(int cascades, float force, bool fading,
                          engine::MeshPtr mesh = TwoMaterialBox()) {
    engine::GameObject& o = world.Create(kBuilding);
    o.GetTransform().SetPosition({0, 10, 0});
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterials(materials);
    // The fields are set after the component is added but before the first step, in which the
    // shatter runs. That step also destroys the building, so the returned reference must not be
    // used after it unless the destroyer was disabled first.
    auto& destroyer = o.AddComponent<MeshDestroyer>();
    destroyer.CutCascades = cascades;
    destroyer.ExplodeForce = force;
    destroyer.DontCollidingWithPlayer = fading;
    return destroyer;
  }

  // Looks at root objects only, so a piece hung under a parent would be missed. The list is a
  // copy, which lets callers destroy the pieces while walking it.
  std::vector<engine::GameObject*> Pieces() {
    std::vector<engine::GameObject*> pieces;
    for (engine::GameObject* o : world.GetScene().RootObjects())
      if (o->Name() == kBuilding) pieces.push_back(o);
    return pieces;
  }

  // Members are destroyed in reverse order, so the preferences, declared before the world, outlive
  // the services that were given their address.
  engine::MemoryPreferences prefs;
  std::vector<engine::MaterialPtr> materials{engine::Material::Create(engine::Color::Red()),
                                             engine::Material::Create(engine::Color::Blue())};
  engine::testing::TestWorld world;
  engine::PhysicsWorld* physics = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Pieces and what they are made of

struct CascadeCase {
  int cascades;
  bool fading;
  // Two to the power of cascades, empty pieces included: 1 cascade gives 2 and 3 give 8.
  std::size_t pieces;
};

TEST_F(ShatterTest, EveryCascadeDoublesThePiecesAndEachIsAnObjectOfItsOwn) {
  for (const CascadeCase& c : {CascadeCase{1, true, 2}, CascadeCase{3, false, 8}}) {
    SCOPED_TRACE(c.cascades);
    const std::size_t bodiesBefore = physics->BodyCount();
    MeshDestroyer& destroyer = Building(c.cascades, 0, c.fading);
    // Taken before the step, while the destroyer reference is still valid. The handle turns false
    // once the object is destroyed, which a plain reference could not show.
    engine::Handle<engine::GameObject> shattered(destroyer.GetGameObject());
    world.Step();

    EXPECT_FALSE(shattered) << "the shattered object is gone";
    const std::vector<engine::GameObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), c.pieces);
    std::size_t solid = 0;
    for (engine::GameObject* piece : pieces) {
      EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
      // The pieces keep the building's origin, their shape being offset inside the mesh. The
      // tolerance leaves room for the one frame of falling they have had.
      EXPECT_NEAR(glm::length(piece->GetTransform().Position() - Vector3(0, 10, 0)), 0, 0.01f);
      const auto* filter = piece->GetComponent<engine::MeshFilter>();
      ASSERT_TRUE(filter && filter->SharedMesh());
      // The count stays at two even where a piece has no triangles of one material, so sub-meshes
      // and materials still match by index.
      EXPECT_EQ(filter->SharedMesh()->submeshes.size(), 2u) << "one per source sub-mesh";
      EXPECT_EQ(piece->GetComponent<engine::MeshRenderer>()->SharedMaterials(), materials);
      EXPECT_EQ(piece->GetComponent<DontCollidingWithPlayer>() != nullptr, c.fading);
      // A cut that misses a piece leaves an empty partner. It still counts towards the total and
      // has its renderer and materials, but the collider and body checks below do not apply to it.
      if (filter->SharedMesh()->positions.empty()) continue;
      ++solid;
      ASSERT_NE(piece->GetComponent<engine::MeshCollider>(), nullptr);
      EXPECT_EQ(piece->GetComponent<engine::MeshCollider>()->SharedMesh(), filter->SharedMesh());
      ASSERT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr);
      EXPECT_EQ(piece->GetComponent<engine::Rigidbody>()->Mass(), MeshDestroyer::PIECE_MASS);
    }
    EXPECT_GE(solid, 2u);
    // One body for each piece with vertices and none for the empty ones. The building had no body
    // of its own that could upset the difference.
    EXPECT_EQ(physics->BodyCount() - bodiesBefore, solid);
    // The next case reuses the name, so leftover pieces would be counted among its own.
    for (engine::GameObject* piece : pieces) engine::DestroyImmediate(*piece);
  }
}

TEST_F(ShatterTest, PiecesKeepTheVertexColoursOfAColouredMesh) {
  engine::MeshPtr mesh = TwoMaterialBox();
  // With one colour throughout, a corner made by a cut must come out green too, whichever edge it
  // lies on and however its colour is blended.
  mesh->colors.assign(mesh->positions.size(), engine::Color::Green());
  Building(2, 0, true, mesh);
  world.Step();
  for (engine::GameObject* piece : Pieces()) {
    const engine::Mesh& m = *piece->GetComponent<engine::MeshFilter>()->SharedMesh();
    // There must be one colour for each vertex. An empty piece passes with zero of both.
    ASSERT_EQ(m.colors.size(), m.positions.size());
    for (const engine::Color& c : m.colors) EXPECT_EQ(c, engine::Color::Green());
  }
}

TEST_F(ShatterTest, AnObjectWithoutAMeshIsLeftStandingWithAnError) {
  engine::GameObject& o = world.Create(kBuilding);
  o.AddComponent<MeshDestroyer>();
  world.Step();
  EXPECT_TRUE(world.Log().ContainsError("has no mesh to break"));
  // The one object found is the building itself, still standing under the shared name.
  EXPECT_EQ(Pieces().size(), 1u);
}

// A block of 27 small boxes with gaps between them: its pieces are far from convex.
engine::MeshPtr BlockOfBoxes() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->submeshes.assign(1, {});
  const engine::MeshPtr box = engine::primitives::Box({0.8f, 0.8f, 0.8f});
  for (int i = 0; i < 27; ++i) {
    // Turns the running number into a cell of a 3 by 3 by 3 grid: i = 14 gives x = 2, y = 1, z =
    // 1. Less the 1 subtracted below, that box sits at (1, 0, 0) and the block is centred on the
    // origin. Boxes 0.8 wide at a spacing of 1 leave gaps of 0.2.
    const Vector3 offset(static_cast<float>(i % 3), static_cast<float>(i / 9),
                         static_cast<float>((i / 3) % 3));
    // Read before this box's vertices are added. The box's own indices start from 0, so each is
    // shifted by the number of vertices already there.
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (std::size_t v = 0; v < box->positions.size(); ++v) {
      mesh->positions.push_back(box->positions[v] + offset - Vector3(1));
      mesh->normals.push_back(box->normals[v]);
      mesh->uvs.push_back(box->uvs[v]);
    }
    for (std::uint32_t index : box->submeshes[0]) mesh->submeshes[0].push_back(first + index);
  }
  mesh->RecalculateBounds();
  return mesh;
}

TEST_F(ShatterTest, EveryPieceLiesInsideTheHullItCollidesWith) {
  // The first mesh is convex and the second is not, so the hull is tried both where it can follow
  // the shape and where it must bridge gaps.
  const std::pair<const char*, engine::MeshPtr> meshes[] = {{"box", TwoMaterialBox()},
                                                            {"block of boxes", BlockOfBoxes()}};
  for (const auto& [name, mesh] : meshes) {
    SCOPED_TRACE(name);
    Building(3, 0, false, mesh);
    world.Step();
    int solid = 0;
    for (engine::GameObject* piece : Pieces()) {
      const auto* collider = piece->GetComponent<engine::MeshCollider>();
      if (!collider) continue;  // an empty piece
      ++solid;
      const std::vector<Vector3>& points = collider->SharedMesh()->positions;
      const std::vector<Vector3> corners = collider->HullCorners();
      ASSERT_GE(corners.size(), 4u);
      // The two checks hold the hull from both sides. Its corners are exact mesh points, so it
      // cannot reach beyond the piece's convex outline, and no mesh point may lie more than 0.001
      // outside it.
      for (const Vector3& c : corners)
        EXPECT_NE(std::find(points.begin(), points.end(), c), points.end()) << "a point of it";
      EXPECT_LE(engine::testing::FarthestOutsideHull(corners, points), 1e-3f);
    }
    EXPECT_GE(solid, 2);
    for (engine::GameObject* piece : Pieces()) engine::DestroyImmediate(*piece);
  }
}

// ---------------------------------------------------------------------------------------------
// A plane that misses the piece

TEST_F(ShatterTest, APlaneMissingThePieceGivesAFullCopyAndAnEmptyPieceWithoutABody) {
  MeshDestroyer& destroyer = Building(1, 0, true);
  destroyer.SetEnabled(false);  // only its cuts and pieces are used here
  const engine::MeshPtr box = engine::primitives::Box({2, 3, 2});
  const engine::Mesh& mesh = *box;
  const PartMesh whole = WholeMesh(mesh);
  // The plane faces up at y = 5 with the whole box below it, so everything is behind and the front
  // gets nothing.
  const Plane above({0, 1, 0}, {0, 5, 0});

  PartMesh front = destroyer.GenerateMesh(whole, above, true);
  PartMesh back = destroyer.GenerateMesh(whole, above, false);
  EXPECT_TRUE(front.IsEmpty());
  // Corners are not shared in a generated piece, hence three vertices for each triangle even
  // though nothing was cut.
  ASSERT_EQ(back.Vertices.size(), mesh.TriangleCount() * 3);
  // Equal areas also show that no cap was added where the plane misses.
  EXPECT_NEAR(Area(back), Area(whole), 1e-4f);

  // Counted over the whole physics world, so a body or collider made anywhere else than on the
  // piece would show as well.
  const std::size_t bodies = physics->BodyCount();
  const std::size_t colliders = physics->ColliderCount();
  front.MakeGameobject(destroyer, true);
  engine::GameObject* empty = front.GameObject.Get();
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(empty->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_TRUE(empty->GetComponent<engine::MeshFilter>()->SharedMesh()->positions.empty());
  EXPECT_EQ(empty->GetComponent<engine::MeshCollider>(), nullptr);
  EXPECT_EQ(empty->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(physics->BodyCount(), bodies);
  EXPECT_EQ(physics->ColliderCount(), colliders);

  // It goes with the other debris.
  ASSERT_NE(empty->GetComponent<DontCollidingWithPlayer>(), nullptr);
  engine::Handle<engine::GameObject> handle(*empty);
  world.StepSeconds(3.7f);
  EXPECT_FALSE(handle);
}

// ---------------------------------------------------------------------------------------------
// Corners on the plane count as behind it

struct OnPlaneCase {
  const char* name;
  Vector3 a, b, c;  // the plane is y = 0, facing up
  // Multiples of three, since each triangle has its own corners. In the first case both cut points
  // fall on the corner at the origin: the front gets two triangles, one of them flat, and the back
  // one triangle with no area.
  std::size_t frontVertices, backVertices;
  bool frontWhole;  // the front piece covers the whole triangle (else the back one does)
};

TEST_F(ShatterTest, ACornerOnThePlaneCountsAsBehindIt) {
  MeshDestroyer& destroyer = Building(1, 0, true);
  destroyer.SetEnabled(false);
  const Plane ground({0, 1, 0}, {0, 0, 0});
  const OnPlaneCase cases[] = {
      // Two corners in front: the front keeps it all (one cut corner at the plane corner itself,
      // so the second half is flat); the back only a flat sliver.
      {"one on, two in front", {0, 0, 0}, {0, 1, 1}, {1, 1, 0}, 6, 3, true},
      // Two corners behind: the corner on the plane is behind too, so the triangle is not cut.
      {"one on, two behind", {0, 0, 0}, {0, -1, 1}, {1, -1, 0}, 0, 3, false},
      {"all three on", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, 3, false},
  };
  for (const OnPlaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PartMesh triangle = Triangle(c.a, c.b, c.c);
    const PartMesh front = destroyer.GenerateMesh(triangle, ground, true);
    const PartMesh back = destroyer.GenerateMesh(triangle, ground, false);
    EXPECT_EQ(front.Vertices.size(), c.frontVertices);
    EXPECT_EQ(back.Vertices.size(), c.backVertices);
    const float whole = Area(triangle);
    // The vertex counts tell how the triangle was split, the areas where its surface went. In the
    // first case the whole triangle has an area of about 0.866, and all of it must be in front.
    EXPECT_NEAR(Area(front), c.frontWhole ? whole : 0, 1e-6f);
    EXPECT_NEAR(Area(back), c.frontWhole ? 0 : whole, 1e-6f);
  }
}

// ---------------------------------------------------------------------------------------------
// Closed halves with caps facing out

// A surface is closed when its faces' area vectors add up to nothing: a hole, a missing cap or a
// cap wound the wrong way leaves its own area over. (The caps meet the sides at T-junctions where
// a cut crosses a face's diagonal, so edges cannot simply be paired.)
::testing::AssertionResult Closed(const PartMesh& part) {
  Vector3 sum{0};
  float area = 0;
  ForEachTriangle(part, [&](auto a, auto b, auto c) {
    const Vector3 face =
        glm::cross(part.Vertices[b] - part.Vertices[a], part.Vertices[c] - part.Vertices[a]);
    // Each cross product is twice the triangle's area. Sum and total are doubled alike, so the
    // ratio tested below is unaffected, and only the message halves the result.
    sum += face;
    area += glm::length(face);
  });
  // Without this an empty piece would pass as closed, because its sum is zero too.
  if (area == 0) return ::testing::AssertionFailure() << "no surface";
  if (glm::length(sum) > 1e-4f * area)
    return ::testing::AssertionFailure()
           << "open: the faces leave " << glm::length(sum) * 0.5f << " of area over";
  return ::testing::AssertionSuccess();
}

// The volume a closed surface wound with its fronts outwards encloses (negative when inside out).
float Volume(const PartMesh& part) {
  float volume = 0;
  ForEachTriangle(part, [&](auto a, auto b, auto c) {
    // Adds the signed volume of the tetrahedron between the origin and the triangle. On a closed
    // surface the parts outside the shape cancel, so the origin need not lie inside; on an open
    // one the result would depend on where the origin is.
    volume += glm::dot(part.Vertices[a], glm::cross(part.Vertices[b], part.Vertices[c])) / 6;
  });
  return volume;
}

struct CapCase {
  const char* name;
  engine::MeshPtr mesh;
  // The normals listed are not of unit length, so the checks below read normal and distance from
  // the built plane instead.
  Vector3 normal, point;
};

TEST_F(ShatterTest, BothHalvesOfAClosedConvexMeshAreClosedWithCapsFacingOutOfTheCut) {
  MeshDestroyer& destroyer = Building(1, 0, true);
  destroyer.SetEnabled(false);
  const CapCase cases[] = {
      {"box", engine::primitives::Box({2, 3, 2}), {0.3f, 1, 0.2f}, {0.1f, 0.2f, 0}},
      {"cylinder", engine::primitives::Cylinder(1, 3, 10), {1, 0.4f, -0.3f}, {0.2f, 0, 0.1f}},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PartMesh whole = WholeMesh(*c.mesh);
    // If the source were open or wound inwards, the same checks on its halves would prove nothing.
    ASSERT_TRUE(Closed(whole)) << "the source itself";
    const float volume = Volume(whole);
    ASSERT_GT(volume, 0) << "the source is wound with its fronts outwards";
    float halves = 0;
    const Plane plane(c.normal, c.point);
    float capAreas[2] = {0, 0};
    for (bool left : {true, false}) {
      SCOPED_TRACE(left ? "front half" : "back half");
      const PartMesh half = destroyer.GenerateMesh(whole, plane, left);
      EXPECT_TRUE(Closed(half));
      EXPECT_GT(Volume(half), 0.1f * volume);
      halves += Volume(half);
      // The average of the vertices lies inside a convex piece, and so behind its cap. This is why
      // the cases are convex meshes only.
      Vector3 middle{0};
      for (const Vector3& p : half.Vertices) middle += p;
      middle /= static_cast<float>(half.Vertices.size());

      // The front half lies on the side the normal points to, so its cap faces the other way: with
      // a plane facing up, the upper half's cap looks down.
      const Vector3 capNormal = left ? -plane.normal : plane.normal;
      int caps = 0;
      ForEachTriangle(half, [&](auto a, auto b, auto cc) {
        const Vector3 &pa = half.Vertices[a], &pb = half.Vertices[b], &pc = half.Vertices[cc];
        // A triangle is taken for a cap when all three corners lie within 0.0001 of the plane. The
        // planes are tilted against the faces of both sources, so no source face lies in the cut.
        const bool onPlane = std::fabs(glm::dot(plane.normal, pa) + plane.distance) < 1e-4f &&
                             std::fabs(glm::dot(plane.normal, pb) + plane.distance) < 1e-4f &&
                             std::fabs(glm::dot(plane.normal, pc) + plane.distance) < 1e-4f;
        // This return leaves the callback for one triangle, and the walk goes on with the next.
        if (!onPlane) return;
        ++caps;
        for (auto i : {a, b, cc}) EXPECT_EQ(half.Normals[i], capNormal);
        const float area = TriangleArea(pa, pb, pc);
        // Added before slivers are skipped, so the total covers the whole cap.
        capAreas[left ? 0 : 1] += area;
        if (area < 1e-5f) return;  // a flat sliver next to the fan's centre has no facing
        EXPECT_GT(glm::dot(glm::cross(pb - pa, pc - pa), capNormal), 0) << "wound to face along it";
        EXPECT_LT(glm::dot(middle - pa, capNormal), 0) << "the piece lies behind its cap";
      });
      EXPECT_GT(caps, 0);
    }
    // The halves together fill the source, so the cut neither loses nor doubles material.
    EXPECT_NEAR(halves, volume, 1e-3f * volume);
    EXPECT_GT(capAreas[0], 0.5f);
    EXPECT_NEAR(capAreas[0], capAreas[1], 1e-3f) << "both caps close the same cut";
  }
}

// ---------------------------------------------------------------------------------------------
// How the pieces move off

TEST_F(ShatterTest, WithoutAnExplodeForceThePiecesFallUnderGravityAndWithOneTheyFlyApart) {
  for (const float force : {0.0f, 20000.0f}) {
    SCOPED_TRACE(force);
    Building(2, force, false);
    world.Step(31);  // the shatter first runs before the physics step of its frame
    // The speed that gravity alone gives in 31 steps. It is taken off below, which leaves the part
    // due to the explosion or to contacts.
    const Vector3 fall(0, -9.81f * 31 * engine::testing::TestWorld::kDefaultFrameTime, 0);
    Vector3 sum{0};
    int bodies = 0;
    for (engine::GameObject* piece : Pieces()) {
      auto* body = piece->GetComponent<engine::Rigidbody>();
      if (!body) continue;  // an empty piece
      ++bodies;
      const Vector3 pushed = body->Velocity() - fall;
      sum += body->Velocity();
      // The building is not rotated and the pieces share its origin, so the centre of a piece's
      // bounds gives the direction from the building's middle to that piece.
      const Vector3 away =
          piece->GetComponent<engine::MeshFilter>()->SharedMesh()->GetBounds().center;
      if (force == 0) {
        // Only the pieces' own contacts nudge them, the cuts being flush.
        EXPECT_LT(glm::length(pushed), 0.5f);
      } else {
        EXPECT_GT(glm::length(pushed), 1.0f);
        EXPECT_GT(glm::dot(pushed, away), 0) << "pushed away from the mesh's origin";
      }
    }
    ASSERT_GE(bodies, 2);
    // The nudges between pieces cancel out: together they fall freely.
    if (force == 0) {
      // Pushes between two pieces are equal and opposite. Since each body has the same mass, the
      // plain average of the velocities must equal free fall.
      EXPECT_NEAR(glm::length(sum / static_cast<float>(bodies) - fall), 0, 0.01f);
    }
    for (engine::GameObject* piece : Pieces()) engine::DestroyImmediate(*piece);
  }
}

}  // namespace

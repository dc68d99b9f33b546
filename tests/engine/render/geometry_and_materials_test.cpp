// Primitive builders, material state and the per-renderer material rules.

#include <gtest/gtest.h>

#include <functional>

#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// The builder is stored as a function so that the mesh is made inside the test, not while the
// tests are being registered. The size is the full extent of the expected bounds, not half of it.
struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> build;
  Vector3 size;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, FacetedOutwardClockwiseWithBounds) {
  const PrimitiveCase& p = GetParam();
  MeshPtr mesh = p.build();
  ASSERT_EQ(mesh->submeshes.size(), 1u);
  ASSERT_GT(mesh->TriangleCount(), 0u);
  // Normals and texture coordinates run parallel to the positions: one index addresses all three
  // arrays.
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
  const Vector3 size = mesh->GetBounds().Size();
  EXPECT_NEAR(size.x, p.size.x, 1e-4f);
  EXPECT_NEAR(size.y, p.size.y, 1e-4f);
  EXPECT_NEAR(size.z, p.size.z, 1e-4f);
  const auto& tris = mesh->submeshes[0];
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 a = mesh->positions[tris[i]], b = mesh->positions[tris[i + 1]],
                  c = mesh->positions[tris[i + 2]];
    // A dot product above 0.999 allows less than 3 degrees between the face and each corner's
    // stored normal. Normals smoothed across neighbouring faces would fail on these coarse shapes,
    // so corners cannot be shared between faces of different direction.
    const Vector3 face = glm::normalize(glm::cross(b - a, c - a));
    // Clockwise seen from outside: the winding's normal is the stored one and points away from
    // the centre (the plane and quad face their one side).
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(face, mesh->normals[tris[i + k]]), 0.999f) << p.name;
    const Vector3 centroid = (a + b + c) / 3.0f;
    // A flat shape has a zero extent, and its centroids lie in a plane through the centre. The dot
    // product would be 0 there and says nothing about the side it faces, so only solid shapes are
    // checked.
    if (p.size.y > 0 && p.size.z > 0 && p.size.x > 0) {
      EXPECT_GT(glm::dot(face, centroid), 0) << p.name;
    }
  }
}

// Round shapes are given by radius, so 0.5 with height 3 must measure 1 by 3 by 1. For the capsule
// the 3 covers the rounded ends as well. The plane has no thickness, hence its y of 0.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, Primitives,
    ::testing::Values(
        PrimitiveCase{"box",
                      [] {
                        return primitives::Box({2, 3, 4});
                      },
                      {2, 3, 4}},
        PrimitiveCase{"sphere", [] { return primitives::Sphere(1, 12, 6); }, {2, 2, 2}},
        PrimitiveCase{"cylinder", [] { return primitives::Cylinder(0.5f, 3, 8); }, {1, 3, 1}},
        PrimitiveCase{"capsule", [] { return primitives::Capsule(0.5f, 3, 8, 3); }, {1, 3, 1}},
        PrimitiveCase{"cone", [] { return primitives::Cone(1, 2, 8); }, {2, 2, 2}},
        PrimitiveCase{"plane",
                      [] {
                        return primitives::Plane({4, 6}, 2, 3);
                      },
                      {4, 0, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Material, SeeThroughAndOpaqueSettingsGiveTheirBlendState) {
  Material m;
  EXPECT_EQ(m.Surface().blend, BlendState{});
  EXPECT_EQ(m.RenderQueue(), render_queue::kGeometry);

  m.SetFloat("_Mode", 2);
  // The blend factors are set as plain numbers, and Surface translates them: 5 to SrcAlpha, 10 to
  // OneMinusSrcAlpha, 1 to One and 0 to Zero.
  m.SetInt("_SrcBlend", 5);
  m.SetInt("_DstBlend", 10);
  m.SetInt("_ZWrite", 0);
  m.DisableKeyword("_ALPHATEST_ON");
  m.EnableKeyword("_ALPHABLEND_ON");
  m.SetRenderQueue(3000);
  m.SetAlpha(0.5f);
  SurfaceState s = m.Surface();
  EXPECT_EQ(s.blend.src, BlendFactor::SrcAlpha);
  EXPECT_EQ(s.blend.dst, BlendFactor::OneMinusSrcAlpha);
  EXPECT_FALSE(s.blend.zWrite);
  EXPECT_EQ(s.queue, 3000);
  EXPECT_FLOAT_EQ(s.color.a, 0.5f);
  // Numeric properties can be read as either type: one set as an int comes back as a float, and
  // the other way round.
  EXPECT_FLOAT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
  EXPECT_EQ(m.GetInt("_Mode"), 2);

  // The same material is turned back to opaque. _ALPHABLEND_ON is still enabled at this point, yet
  // the result is One and Zero, so the blend state follows the numbers and not that keyword.
  m.SetInt("_SrcBlend", 1);
  m.SetInt("_DstBlend", 0);
  m.SetInt("_ZWrite", 1);
  m.EnableKeyword("_ALPHATEST_ON");
  m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
  m.SetRenderQueue(2000);
  s = m.Surface();
  EXPECT_EQ(s.blend.src, BlendFactor::One);
  EXPECT_EQ(s.blend.dst, BlendFactor::Zero);
  EXPECT_TRUE(s.blend.zWrite && s.alphaTest && s.premultiply);
  EXPECT_EQ(s.queue, 2000);

  // A property that was never set reads as 0, but Surface supplies its own default of 1 for the
  // depth factor until the material sets one.
  EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);
  EXPECT_FLOAT_EQ(m.Surface().depthFactor, 1.0f);
  m.SetFloat("_DepthFactor", 0.25f);
  EXPECT_FLOAT_EQ(m.Surface().depthFactor, 0.25f);
  m.SetMainTextureScale({2, 3});
  // Scale and offset share one vector, scale in x and y, offset in z and w; setting the scale
  // leaves the offset at 0.
  EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2, 3, 0, 0));
}

TEST(Material, TextureSlotPrefersTexture) {
  Material m;
  auto main = std::make_shared<Texture>(2, 2), other = std::make_shared<Texture>(2, 2);
  m.SetMainTexture(main);
  // The main texture is used as long as "_Texture" is not set; once both are there, "_Texture"
  // wins.
  EXPECT_EQ(m.Surface().texture, main);
  m.SetTexture("_Texture", other);
  EXPECT_EQ(m.Surface().texture, other);
}

TEST(Renderer, OwnCopiesPropertyBlocksAndClones) {
  testing::TestWorld tw;
  MaterialPtr shared = Material::Create(Color::Blue());
  GameObject& a = tw.Create("a");
  a.AddComponent<MeshFilter>().SetSharedMesh(primitives::Box());
  MeshRenderer& ra = a.AddComponent<MeshRenderer>();
  // Both slots hold the same material, so any difference between them below comes from the
  // property blocks.
  ra.SetSharedMaterials({shared, shared});

  // Overrides without a copy.
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Red());
  // A block set without an index applies to both slots, and the block for slot 1 is laid over it
  // instead of replacing it: slot 1 is red with green emission, slot 0 red with none.
  ra.SetPropertyBlock(block);
  MaterialPropertyBlock slot;
  slot.SetColor("_Emission", Color::Green());
  ra.SetPropertyBlock(slot, 1);
  EXPECT_EQ(ra.SurfaceFor(0).color, Color::Red());
  EXPECT_EQ(ra.SurfaceFor(1).color, Color::Red());
  EXPECT_EQ(ra.SurfaceFor(1).emission, Color::Green());
  EXPECT_EQ(ra.SurfaceFor(0).emission, Color::Black());
  EXPECT_EQ(ra.SharedMaterial(), shared);
  EXPECT_EQ(shared->GetColor(), Color::Blue());

  // A clone shares the materials until it asks for its own.
  GameObject& b = Instantiate(a);
  auto* rb = b.GetComponent<MeshRenderer>();
  EXPECT_EQ(rb->SharedMaterial(), shared);
  // Asking for the material replaces the clone's first slot with a private copy. Colouring that
  // copy must reach neither the shared material nor the renderer that was cloned.
  MaterialPtr own = rb->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(rb->GetMaterial(), own) << "the copy is made once";
  own->SetColor(Color::Yellow());
  EXPECT_EQ(shared->GetColor(), Color::Blue());
  EXPECT_EQ(ra.SharedMaterial(), shared);
  // Asking for all of them keeps the copy already made for slot 0 and makes one for slot 1, which
  // was still shared.
  std::vector<MaterialPtr> all = rb->GetMaterials();
  EXPECT_EQ(all[0], own);
  EXPECT_NE(all[1], shared);
}

TEST(Renderer, FollowsTheNearestSortingGroupThroughMovesAndChanges) {
  testing::TestWorld tw;
  GameObject& left = tw.Create("left");
  GameObject& right = tw.Create("right");
  // The renderer sits two levels below left, so a group is found through the whole chain of
  // parents and not just the direct one.
  GameObject& arm = tw.Create("arm", &left.GetTransform());
  GameObject& hand = tw.Create("hand", &arm.GetTransform());
  auto& renderer = hand.AddComponent<MeshRenderer>();
  renderer.SetSortingOrder(5);
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 5) << "its own, without a group";

  // A group's order replaces the renderer's own and is not added to it: 5 under a group of 10
  // gives 10, not 15.
  SortingGroup& leftGroup = left.AddComponent<SortingGroup>();
  leftGroup.SetSortingOrder(10);
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 10) << "a group that comes above it";
  leftGroup.SetSortingOrder(12);
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 12) << "the group's order as it is now";
  right.AddComponent<SortingGroup>().SetSortingOrder(20);
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 12) << "a group elsewhere";
  // The arm is moved, not the object with the renderer, so a remembered group has to be dropped
  // for everything below the moved parent.
  arm.GetTransform().SetParent(&right.GetTransform());
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 20) << "a parent further up moved";
  hand.AddComponent<SortingGroup>().SetSortingOrder(30);
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 30) << "the nearest group wins";
  // With the hand's own group gone, the search continues upwards and finds the 20 on right again,
  // without a world step in between.
  Destroy(*hand.GetComponent<SortingGroup>());
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 20) << "a group that goes";
  // Without a parent no group applies, and the renderer's own 5, untouched by the groups, counts
  // again.
  hand.GetTransform().SetParent(nullptr);
  EXPECT_EQ(renderer.EffectiveSortingOrder(), 5);
}

TEST(Renderer, DrawsWhatItsObjectsMeshFilterHoldsNow) {
  testing::TestWorld tw;
  RenderSystem& render = InstallHeadlessRender(tw.GetWorld(), {540, 960});
  GameObject& cam = tw.Create("Camera");
  cam.AddComponent<Camera>();
  cam.GetTransform().SetPosition({0, 0, -10});
  GameObject& thing = tw.Create("thing");
  thing.AddComponent<MeshFilter>().SetSharedMesh(primitives::Box());
  thing.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Color::White()));
  RenderFrame frame;
  // Rebuilds the frame and returns the first mesh drawn, or null when the pass is empty, so each
  // change below is seen by the very next build.
  auto drawn = [&]() -> const Mesh* {
    render.BuildFrame(frame);
    const auto& items = frame.passes.at(0).items;
    return items.empty() ? nullptr : items[0].mesh.mesh.get();
  };
  ASSERT_NE(drawn(), nullptr);

  // The test holds on to the mesh, so its address cannot be reused and comparing raw pointers
  // stays meaningful.
  MeshPtr sphere = primitives::Sphere(0.5f, 8, 6);
  thing.GetComponent<MeshFilter>()->SetSharedMesh(sphere);
  EXPECT_EQ(drawn(), sphere.get()) << "a new mesh in the same filter";
  // The renderer stays on the object without a filter; it draws nothing and has to pick up the
  // filter added next.
  Destroy(*thing.GetComponent<MeshFilter>());
  EXPECT_EQ(drawn(), nullptr) << "the filter gone";
  MeshPtr cone = primitives::Cone(0.5f, 1, 8);
  thing.AddComponent<MeshFilter>().SetSharedMesh(cone);
  EXPECT_EQ(drawn(), cone.get()) << "a filter added afterwards";
  // The object stands unrotated and unscaled, so its world extents equal those of the mesh. They
  // must be the cone's, not what was kept for the sphere.
  EXPECT_EQ(thing.GetComponent<MeshRenderer>()->WorldBounds().extents, cone->GetBounds().extents);
}

}  // namespace
}  // namespace engine

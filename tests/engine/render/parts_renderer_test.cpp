// A figure of parts drawn from one object: the poses it draws, its bounds, and the objects it
// unfolds into, on the original and on a copy.

#include "engine/render/parts_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Compares element by element, [c][r] being column then row, with a tolerance of 1e-4 because the
// two matrices may be multiplied together along different routes and round differently.
void ExpectNear(const Matrix4& a, const Matrix4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c;
}

// Builds the figure twice over: as plain objects, which stay in the scene but inactive, and as
// parts taken from them by a PartsRenderer on the root. The tests use the inactive objects'
// transforms as the expected answer for what the renderer submits.
class PartsRendererTest : public ::testing::Test {
 protected:
  PartsRendererTest() : render(InstallHeadlessRender(tw.GetWorld(), {540, 960})) {
    GameObject& c = tw.Create("Camera");
    c.AddComponent<Camera>();
    c.GetTransform().SetPosition({0, 1, -10});
    // A figure: a body lifted above the root, a head on it and an arm whose joint carries its box.
    root = &tw.Create("Figure");
    root->GetTransform().SetPosition({2, 0, 3});
    body = &tw.Create("Body", &root->GetTransform());
    body->GetTransform().SetLocalPosition({0, 1, 0});
    head = &Drawn("Head", body->GetTransform(), {0, 0.6f, 0}, skin);
    arm = &tw.Create("Arm", &body->GetTransform());
    arm->GetTransform().SetLocalPosition({0.5f, 0.4f, 0});
    // The box is 0.5 long and centred 0.25 below the joint, so it runs from -0.5 to 0 in the arm's
    // space. Its top sits on the joint, and turning the arm swings the box about that end.
    hand = &Drawn("Part", arm->GetTransform(), {0, -0.25f, 0}, sleeve);
    hand->GetTransform().SetLocalScale({0.1f, 0.5f, 0.1f});
    parts = &root->AddComponent<PartsRenderer>();
    parts->TakeParts(body->GetTransform());
    // With the source objects off, each mesh reaches the frame once, through the PartsRenderer,
    // and not a second time through its own MeshRenderer.
    body->SetActive(false);
  }
  GameObject& Drawn(const char* name, Transform& parent, const Vector3& at, MaterialPtr m) {
    GameObject& o = tw.Create(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<MeshFilter>().SetSharedMesh(primitives::Box());
    o.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(m));
    return o;
  }
  // Rebuilds the shared frame and returns a copy of the first pass's items, that of the fixture's
  // one camera. The copy stays valid when a later call builds the frame again; at() throws if no
  // pass was made.
  std::vector<DrawItem> Items() {
    render.BuildFrame(frame);
    return frame.passes.at(0).items;
  }
  // The world matrices its objects would have at the renderer's pose: the submitted ones.
  std::vector<Matrix4> Models() {
    std::vector<Matrix4> out;
    for (const DrawItem& item : Items()) out.push_back(item.mesh.model);
    return out;
  }

  // Must stay declared above render: members are initialised in declaration order, and the
  // initialiser of render already uses the world.
  testing::TestWorld tw;
  RenderSystem& render;
  MaterialPtr skin = Material::Create({1, 0.8f, 0.7f, 1});
  MaterialPtr sleeve = Material::Create({0.2f, 0.2f, 0.9f, 1});
  GameObject *root = nullptr, *body = nullptr, *head = nullptr, *arm = nullptr, *hand = nullptr;
  PartsRenderer* parts = nullptr;
  RenderFrame frame;
};

TEST_F(PartsRendererTest, DrawsEveryMeshPartWhereItsObjectWouldBe) {
  ASSERT_EQ(parts->PartCount(), 4u) << "body, head, arm joint, arm box";
  // Parts are numbered parent before child, from the body at 0: head 1, arm joint 2, arm box 3.
  // The pose calls in these tests rely on 0 being the body and 2 the arm joint.
  EXPECT_EQ(PartsRenderer::PartIndex(body->GetTransform(), arm->GetTransform()), 2);
  EXPECT_EQ(parts->SharedMaterials(), (std::vector<MaterialPtr>{skin, sleeve}));
  const std::vector<DrawItem> items = Items();
  ASSERT_EQ(items.size(), 2u) << "the inactive objects draw nothing; the joints draw nothing";
  std::vector<Matrix4> expected = {head->GetTransform().LocalToWorldMatrix(),
                                   hand->GetTransform().LocalToWorldMatrix()};
  for (const DrawItem& item : items) {
    // The test does not depend on the order of the items, so each is recognised by its material
    // colour: skin is the head, anything else the arm box.
    const bool isHead = item.mesh.surface.color == skin->GetColor();
    ExpectNear(item.mesh.model, expected[isHead ? 0 : 1]);
  }
  // Moving the root carries every part; posing a joint carries what hangs from it.
  root->GetTransform().SetPosition({-1, 0, 2});
  parts->SetPartRotation(2, math::AngleAxis(60, math::kRight));
  parts->SetPartPosition(0, {0, 1.2f, 0});
  // The same pose is given to the inactive objects, whose matrices then serve as the new expected
  // values. The root's move needs no counterpart, as both the renderer and the objects hang from
  // it.
  arm->GetTransform().SetLocalRotation(math::AngleAxis(60, math::kRight));
  body->GetTransform().SetLocalPosition({0, 1.2f, 0});
  expected = {head->GetTransform().LocalToWorldMatrix(), hand->GetTransform().LocalToWorldMatrix()};
  for (const DrawItem& item : Items()) {
    const bool isHead = item.mesh.surface.color == skin->GetColor();
    ExpectNear(item.mesh.model, expected[isHead ? 0 : 1]);
  }
}

TEST_F(PartsRendererTest, BoundsFollowTheObjectFromItsPoseBox) {
  const Bounds rest = parts->WorldBounds();
  // The head's centre is at 0 + 1 + 0.6 = 1.6 and its unit box adds 0.5, which makes 2.1. The arm
  // box reaches only 1 + 0.4 = 1.4, so the head decides the maximum.
  EXPECT_NEAR(rest.Max().y, 1.6f + 0.5f, 1e-4f) << "the head's top at rest";
  parts->SetLocalBounds({{0, 1, 0}, {1, 1, 1}});
  root->GetTransform().SetPosition({5, 0, 0});
  const Bounds moved = parts->WorldBounds();
  EXPECT_NEAR(glm::distance(moved.center, Vector3(5, 1, 0)), 0, 1e-4f);
  // Out of every camera's sight by its box, the figure draws nothing.
  parts->SetLocalBounds({{0, 0, -100}, {0.5f, 0.5f, 0.5f}});
  EXPECT_TRUE(Items().empty());
}

TEST_F(PartsRendererTest, UnfoldsIntoItsObjectsAtItsPoseOnTheOriginalAndOnACopy) {
  GameObject& copy = Instantiate(*root);
  copy.GetTransform().SetPosition({-2, 0, 3});
  auto* copied = copy.GetComponent<PartsRenderer>();
  ASSERT_NE(copied, nullptr);
  // The copy has to refer to its own Body. If it still pointed at the original's, unfolding the
  // copy would act on the wrong figure.
  EXPECT_EQ(copied->Source(), &copy.GetTransform().Find("Body")->GetGameObject());
  for (PartsRenderer* figure : {parts, copied}) {
    // Both figures are posed after the copy was made, so unfolding must carry over the current
    // pose and not the one the objects had when their parts were taken.
    figure->SetPartRotation(2, math::AngleAxis(-45, math::kRight));
    figure->SetPartScale(0, {1, 1.1f, 1});
  }
  const std::vector<Matrix4> drawn = Models();
  ASSERT_EQ(drawn.size(), 4u);
  ASSERT_TRUE(copied->Unfold());
  EXPECT_FALSE(copied->IsEnabled());
  EXPECT_TRUE(parts->IsActiveAndEnabled()) << "the original still draws in one piece";
  EXPECT_FALSE(body->ActiveSelf());
  // The same four pictures: two from the original, two from the copy's own objects now.
  const std::vector<Matrix4> after = Models();
  ASSERT_EQ(after.size(), 4u);
  // The source of two of the matrices has changed, so their order may have too. Each earlier
  // matrix is therefore looked for among all the later ones.
  for (const Matrix4& m : drawn) {
    bool found = false;
    for (const Matrix4& n : after) {
      bool same = true;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) same = same && std::abs(m[c][r] - n[c][r]) < 1e-4f;
      found = found || same;
    }
    EXPECT_TRUE(found) << "a part unfolds where it was drawn";
  }
  // Removing the arm takes its box with it, leaving two objects for four parts. The renderer,
  // disabled by the first Unfold, is enabled again before the second try, which must report
  // failure.
  DestroyImmediate(copy.GetTransform().Find("Body/Arm")->GetGameObject());
  copied->SetEnabled(true);
  EXPECT_FALSE(copied->Unfold()) << "its objects no longer match its parts";
}

}  // namespace
}  // namespace engine

// Camera conversions and how the render system builds a frame: culling, sorting, quads and text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/text_layout.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// A world with a headless renderer of 540 by 960 pixels and one main camera at z = -10, looking
// towards positive z. An object at z = 5 is therefore 15 units in front of it, and one at z = -30
// is behind it.
class Frames : public ::testing::Test {
 protected:
  Frames() : render(InstallHeadlessRender(tw.GetWorld(), {540, 960})) {
    GameObject& c = tw.Create("Camera");
    c.SetTag(Camera::kMainCameraTag);
    camera = &c.AddComponent<Camera>();
    c.GetTransform().SetPosition({0, 0, -10});
  }
  // Mesh, material, layer and position are all set before the renderer is handed back, so a test
  // needs to change only the property it is about.
  MeshRenderer& Cube(const char* name, const Vector3& at, MaterialPtr m, int layer = 0) {
    GameObject& o = tw.Create(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<MeshFilter>().SetSharedMesh(primitives::Box());
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::move(m));
    return r;
  }
  // Blend values 5 and 10 select source alpha and one minus source alpha, and queue 3000 places
  // the surface among the see-through ones. Each call makes a new material, so changing one
  // surface leaves the others alone.
  static MaterialPtr Transparent() {
    MaterialPtr m = Material::Create({1, 1, 1, 0.5f});
    m->SetInt("_SrcBlend", 5);
    m->SetInt("_DstBlend", 10);
    m->SetRenderQueue(3000);
    return m;
  }
  // Returns the meshes of the first pass in drawing order. The frame member is reused from call to
  // call, so repeated calls also check that a rebuild drops the earlier items; at(0) throws if no
  // camera produced a pass.
  std::vector<const Mesh*> Order() {
    std::vector<const Mesh*> out;
    render.BuildFrame(frame);
    for (const DrawItem& i : frame.passes.at(0).items) out.push_back(i.mesh.mesh.get());
    return out;
  }
  const Mesh* MeshOf(MeshRenderer& r) { return r.GetComponent<MeshFilter>()->SharedMesh().get(); }

  // Declared before render, which is initialised from this world; members are built in declaration
  // order.
  testing::TestWorld tw;
  RenderSystem& render;
  Camera* camera = nullptr;
  RenderFrame frame;
};

TEST_F(Frames, WorldAndScreenRoundTrip) {
  struct Case {
    bool ortho;
    Vector3 point;
  };
  for (const Case& c :
       {Case{false, {1, 2, 5}}, Case{false, {-3, -1, 20}}, Case{true, {2, -3, 4}}}) {
    camera->SetOrthographic(c.ortho);
    const Vector3 s = camera->WorldToScreenPoint(c.point);
    // Screen z is the distance along the view axis, here the point's z plus 10. ScreenToWorldPoint
    // needs it to find the way back, since x and y alone describe a whole ray.
    EXPECT_NEAR(s.z, c.point.z + 10, 1e-3f);
    const Vector3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, c.point), 0, 1e-3f);
    // The ray is given no depth, so the point is projected onto it and the distance to that
    // projection must vanish. The projection relies on a ray direction of unit length.
    const Ray ray = camera->ScreenPointToRay({s.x, s.y});
    const Vector3 closest =
        ray.origin + ray.direction * glm::dot(c.point - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(closest, c.point), 0, 1e-3f) << "the ray passes through the point";
  }
  camera->SetOrthographic(false);
  // The origin lies on the camera's axis and so lands in the middle of the screen: 540 / 2 = 270
  // and 960 / 2 = 480.
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
  // Up on the screen is up in the world, right is right.
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 480);
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 270);
  EXPECT_EQ(Camera::Main(), camera);
}

// The cubes are created in neither of the expected orders, so creation order cannot pass for
// sorting. Near opaque surfaces go first so that they hide what lies behind them; see-through ones
// blend over what is already drawn, so the farthest goes first. The near glass is closest of all
// and still comes last.
TEST_F(Frames, OpaqueFrontToBackThenTransparentBackToFront) {
  MaterialPtr opaque = Material::Create(Color::White());
  MeshRenderer& farOpaque = Cube("far", {0, 0, 20}, opaque);
  MeshRenderer& nearOpaque = Cube("near", {0, 0, 2}, opaque);
  MeshRenderer& nearGlass = Cube("nearGlass", {0, 0, 1}, Transparent());
  MeshRenderer& farGlass = Cube("farGlass", {0, 0, 15}, Transparent());
  const auto order = Order();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], MeshOf(nearOpaque));
  EXPECT_EQ(order[1], MeshOf(farOpaque));
  EXPECT_EQ(order[2], MeshOf(farGlass));
  EXPECT_EQ(order[3], MeshOf(nearGlass));
}

TEST_F(Frames, OpaqueItemsSortByTheirFarSide) {
  // A wide floor whose centre is nearer than the cube standing on it: it reaches far behind the
  // cube, and is drawn after it, so that the cube hides it instead of painting over it.
  MaterialPtr opaque = Material::Create(Color::White());
  // Along z the centres are 14 and 16 units from the camera, so sorting by centre would put the
  // floor first. Stretched 40 times, a floor one unit deep reaches z = 24, well past the cube at
  // 6.
  MeshRenderer& floor = Cube("floor", {0, -1, 4}, opaque);
  floor.GetTransform().SetLocalScale({40, 0.1f, 40});
  MeshRenderer& cube = Cube("cube", {0, 0, 6}, opaque);
  const auto order = Order();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], MeshOf(cube));
  EXPECT_EQ(order[1], MeshOf(floor));
}

// The depth texture is made only in frames where the camera asks for one and a see-through surface
// it draws fades against it.
TEST_F(Frames, DepthTextureOnlyWhereAVisibleSurfaceReadsIt) {
  struct Case {
    const char* what;
    bool asks;
    float softEdge;
    int queue;
    Vector3 at;
    bool made;
  };
  // The first row meets every condition and each later row breaks one of them, so a failure points
  // at the condition that was ignored.
  const Case cases[] = {
      {"a soft-edged see-through surface in view",
       true,
       0.5f,
       render_queue::kTransparent,
       {0, 0, 5},
       true},
      {"the camera does not ask", false, 0.5f, render_queue::kTransparent, {0, 0, 5}, false},
      {"the surface is out of view", true, 0.5f, render_queue::kTransparent, {0, 0, -30}, false},
      {"a hard-edged see-through surface", true, 0, render_queue::kTransparent, {0, 0, 5}, false},
      {"a soft edge on an opaque surface", true, 0.5f, render_queue::kGeometry, {0, 0, 5}, false},
  };
  // Stays in view through all the cases, so the pass has an opaque surface to draw even where the
  // tested one is culled.
  Cube("opaque", {0, 0, 8}, Material::Create(Color::White()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MaterialPtr m =
        c.queue == render_queue::kTransparent ? Transparent() : Material::Create(Color::White());
    m->SetFloat("_SoftEdge", c.softEdge);
    MeshRenderer& surface = Cube("surface", c.at, m);
    camera->SetRendersDepthTexture(c.asks);
    render.BuildFrame(frame);
    EXPECT_EQ(frame.passes.at(0).depthTexture, c.made);
    // No world step runs between cases, so the surface must be gone at once; otherwise the soft
    // surface of the first row would still be in view for the others.
    DestroyImmediate(surface.GetGameObject());
  }
}

TEST_F(Frames, CullsByLayerFrustumAndActivity) {
  // Each unwanted cube is left out for a single reason: its layer, its place behind the camera,
  // its disabled renderer or its inactive object. Apart from the one behind, they share the
  // position of the cube that is seen, so the frustum cannot be what removes them.
  MaterialPtr m = Material::Create(Color::White());
  MeshRenderer& seen = Cube("seen", {0, 0, 5}, m);
  Cube("hidden layer", {0, 0, 5}, m, 8);
  Cube("behind", {0, 0, -30}, m);
  MeshRenderer& off = Cube("disabled", {0, 0, 5}, m);
  off.SetEnabled(false);
  MeshRenderer& gone = Cube("inactive", {0, 0, 5}, m);
  gone.GetGameObject().SetActive(false);
  camera->SetCullingMask(LayerMask::Everything().Without(8));
  const auto order = Order();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], MeshOf(seen));
}

// The frame keeps each renderer's bounds and layer from frame to frame: whatever changes them (a
// parent moving, a scale, a layer, a new mesh) must reach the culling of the next frame.
TEST_F(Frames, KeptBoundsFollowWhatChangesThem) {
  MaterialPtr m = Material::Create(Color::White());
  GameObject& holder = tw.Create("holder");
  MeshRenderer& cube = Cube("cube", {0, 0, 5}, m);
  // The holder is still at the origin, so parenting leaves the cube at z = 5. Moving the holder to
  // -40 later takes the cube to -35, behind the camera.
  cube.GetTransform().SetParent(&holder.GetTransform());
  camera->SetCullingMask(LayerMask::Everything().Without(8));
  struct Step {
    const char* what;
    std::function<void()> change;
    bool seen;
  };
  // A copy is enlarged, so the mesh returned by Box keeps its size. Positions are edited directly,
  // hence the explicit RecalculateBounds: culling would otherwise go by the old extents.
  auto bigger = std::make_shared<Mesh>(*primitives::Box());
  for (Vector3& p : bigger->positions) p *= 800.0f;
  bigger->RecalculateBounds();
  // The steps build on each other and must run in this order. The first changes nothing and lets
  // the renderer's bounds be recorded. Once the cube stands at x = 300, a half width of 0.5 grown
  // 800 times is 400, enough to reach back into view; scaled by 0.001 it shrinks to 0.4 and is out
  // again.
  const Step steps[] = {
      {"in view", [] {}, true},
      {"its parent moves behind the camera",
       [&] {
         holder.GetTransform().SetPosition({0, 0, -40});
       },
       false},
      {"its parent comes back",
       [&] {
         holder.GetTransform().SetPosition({0, 0, 0});
       },
       true},
      {"a layer the camera leaves out", [&] { cube.GetGameObject().SetLayer(8); }, false},
      {"a layer it draws", [&] { cube.GetGameObject().SetLayer(0); }, true},
      {"moved aside, out of view",
       [&] {
         cube.GetTransform().SetLocalPosition({300, 0, 5});
       },
       false},
      {"a mesh large enough to reach into view",
       [&] { cube.GetComponent<MeshFilter>()->SetSharedMesh(bigger); }, true},
      {"scaled down again", [&] { cube.GetTransform().SetLocalScale(Vector3(0.001f)); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The frame is built right after the change with no world step between, so the change itself
    // has to invalidate what was kept.
    s.change();
    EXPECT_EQ(Order().size(), s.seen ? 1u : 0u);
  }
}
TEST_F(Frames, CamerasDrawByDepthAndBillboardsFollowTheirMask) {
  GameObject& o = tw.Create("Overlay camera");
  Camera& second = o.AddComponent<Camera>();
  // Depth decides the order of the passes, not creation: this camera was made second but draws
  // first until its depth is raised to 1.
  second.SetDepth(-1);
  second.SetCullingMask(LayerMask::Of({Layers::kUI}));
  second.SetClearFlags(CameraClearFlags::Depth);
  BillboardQueue* queue = tw.GetWorld().Get<BillboardQueue>();
  ASSERT_NE(queue, nullptr);
  // The two quads differ in their last field, the additive flag, so they cannot share a run. Each
  // becomes two triangles, 6 vertices, which makes 12 in the frame.
  queue->Push({{0, 0, 3}, {1, 1}, 0, Color::Red(), BillboardShape::SoftDisc, 0, false});
  queue->Push({{0, 0, 4}, {1, 1}, 0, Color::Red(), BillboardShape::Spark, 0, true});
  render.BuildFrame(frame);
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_EQ(frame.passes[0].clear, CameraClearFlags::Depth) << "the lower depth draws first";
  EXPECT_TRUE(frame.passes[0].items.empty()) << "its mask excludes the quads' layer";
  ASSERT_EQ(frame.passes[1].items.size(), 2u) << "alpha and additive quads, one run each";
  EXPECT_EQ(frame.passes[1].items[0].vertices.count, 6u);
  EXPECT_EQ(frame.vertices.size(), 12u);
  tw.Step();
  EXPECT_TRUE(queue->Items().empty()) << "drawn and cleared by the frame";

  // Built again into the same frame: only what is there now, in the order that holds now.
  second.SetDepth(1);
  // The camera order is now reversed, and the same frame object is filled again, so leftover
  // passes, items or vertices would show up here.
  render.BuildFrame(frame);
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_FALSE(frame.passes[0].depthTexture);
  EXPECT_TRUE(frame.passes[0].items.empty()) << "the quads were last frame's";
  EXPECT_EQ(frame.passes[1].clear, CameraClearFlags::Depth);
  EXPECT_TRUE(frame.vertices.empty());
}

TEST_F(Frames, HeadlessScreenshotIsReportedAsFailed) {
  // Both flags start at the opposite of what is expected, so a callback that never runs fails the
  // test just as a wrong result does.
  bool reported = false, saved = true;
  render.OnScreenshot.Subscribe([&](const std::string&, bool ok) {
    reported = true;
    saved = ok;
  });
  render.RequestScreenshot("/nonexistent/shot.png");
  tw.Step();
  EXPECT_TRUE(reported);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(tw.Log().ContainsError("not saved"));
}

TEST(TextLayout, WrapsAlignsAndDecodes) {
  FixedPitchFont font;  // every glyph advances 0.6 em: 6 px at 10 px
  GlyphAtlas atlas(font);
  TextSettings s;
  s.pixelSize = 10;
  s.box = {40, 100};  // six glyphs to a line
  // Six letters, a space and three letters make ten characters. The stray byte is not valid UTF-8
  // and decodes to one replacement character, the eleventh, instead of ending the text.
  const std::u32string text = DecodeUtf8("Привет мир\xff");
  ASSERT_EQ(text.size(), 11u);
  EXPECT_EQ(text[0], U'П');
  EXPECT_EQ(text[10], U'\uFFFD');

  // Six glyphs take 36 of the 40 px. "aaa bbb" would need seven, or 42 px, so each word gets its
  // own line; the long word fills two lines and runs into a third. The empty line between two
  // breaks counts as a line.
  EXPECT_EQ(LayOutText("aaa bbb ccc", s, atlas).lineCount, 3) << "breaks at spaces";
  EXPECT_EQ(LayOutText("aaaaaaaaaaaaaa", s, atlas).lineCount, 3) << "breaks inside a long word";
  EXPECT_EQ(LayOutText("a\n\nb", s, atlas).lineCount, 3) << "explicit breaks always";
  s.wrap = false;
  EXPECT_EQ(LayOutText("aaa bbb ccc", s, atlas).lineCount, 1);
  // Eleven glyphs of 6 px, spaces included, give 66 px: without wrapping the text may be wider
  // than its box.
  EXPECT_NEAR(MeasureText("aaa bbb ccc", s, atlas).x, 66, 1e-3f);
  s.box.y = 25;  // two lines of 11.6 px
  s.wrap = true;
  EXPECT_EQ(LayOutText("a b c d e f", s, atlas).lineCount, 2) << "lines past the height are cut";

  // Laid out again into the same layout, nothing of the earlier text is left.
  TextLayout reused;
  LayOutText("aaa bbb ccc", s, atlas, reused);
  LayOutText("b", s, atlas, reused);
  EXPECT_EQ(reused.lineCount, 1);
  EXPECT_NEAR(reused.size.x, 6, 1e-3f);
  // Empty text has no lines at all, unlike the empty line between two breaks, which is counted.
  LayOutText("", s, atlas, reused);
  EXPECT_EQ(reused.lineCount, 0);
  EXPECT_EQ(reused.size.x, 0);
}

}  // namespace
}  // namespace engine

// The real renderer under a display (Xvfb with Mesa's software OpenGL): a lit cube, a transparent
// quad and a text, checked by the colours of the screenshot in their regions; every case on both
// contexts the game runs on, desktop OpenGL 3.3 and OpenGL ES 3.0 (the phone's).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "virtual_display.h"

namespace engine {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const Texture& t, int x, int y) {
  const Color c = t.GetPixel(x, y);
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}

// Pixels where two pictures of the same size differ by more than `tolerance` in a channel.
int Differing(const Texture& a, const Texture& b, int tolerance) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Rgb p = At(a, x, y), q = At(b, x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
          std::abs(p.b - q.b) > tolerance)
        ++n;
    }
  return n;
}

GameObject& MeshObject(testing::TestWorld& tw, const char* name, MeshPtr mesh, MaterialPtr material,
                       const Vector3& position) {
  GameObject& obj = tw.Create(name);
  obj.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
  obj.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
  obj.GetTransform().SetPosition(position);
  return obj;
}

// Unlit, blended over what is behind, writing no depth: the way see-through surfaces are set up.
MaterialPtr SeeThrough(const Color& color) {
  MaterialPtr m = Material::Create(color, shader_names::kUnlit);
  m->SetFloat("_Mode", 2);
  m->SetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
  m->SetInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
  m->SetInt("_ZWrite", 0);
  m->EnableKeyword("_ALPHABLEND_ON");
  m->SetRenderQueue(render_queue::kTransparent);
  return m;
}

// A test world with the desktop window and renderer on the context of the parameter (true: OpenGL
// ES); skipped where no display can be had.
class GlRender : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string reason;
    if (!testing::EnsureDisplay(reason)) GTEST_SKIP() << "no display: " << reason;
    DesktopConfig config;
    config.gles = GetParam();
    ASSERT_TRUE(InstallDesktopServices(tw.GetWorld(), config, error)) << error;
    render = tw.GetWorld().Get<RenderSystem>();
    const std::string name = tw.GetWorld().Get<DesktopWindow>()->RendererName();
    EXPECT_EQ(name.find("OpenGL ES") != std::string::npos, GetParam()) << name;
  }

  // The picture of the next frame.
  TexturePtr Shoot(const std::string& tag) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vexmoor_render_test_" + std::to_string(::getpid()) + tag + ".png"))
                                 .string();
    std::filesystem::remove(path);
    render->RequestScreenshot(path);
    tw.Step();
    TexturePtr shot = Texture::Load(path, error);
    std::filesystem::remove(path);
    return shot;
  }

  testing::TestWorld tw;
  RenderSystem* render = nullptr;
  std::string error;
};

TEST_P(GlRender, CubeTransparentQuadAndTextLandWhereTheyMust) {
  InstallUi(tw.GetWorld());
  ASSERT_EQ(render->ScreenSize(), Vector2(540, 960));
  render->SetAmbientLight({0.3f, 0.3f, 0.3f, 1});

  GameObject& camObj = tw.Create("Camera");
  camObj.SetTag(Camera::kMainCameraTag);
  Camera& camera = camObj.AddComponent<Camera>();
  camera.SetBackgroundColor({0.1f, 0.1f, 0.3f, 1});
  camObj.GetTransform().SetPosition({0, 0, -6});

  GameObject& sun = tw.Create("Sun");
  sun.AddComponent<Light>();
  sun.GetTransform().SetEulerAngles({20, 10, 0});

  // A red cube on the left, turned to show two faces.
  GameObject& cube =
      MeshObject(tw, "Cube", primitives::Box(), Material::Create(Color::Red()), {-1, 1, 0});
  cube.GetTransform().SetEulerAngles({0, 30, 0});

  // A half-transparent green quad on the right, over the background.
  MeshObject(tw, "Glass", primitives::Quad({1.2f, 1.2f}), SeeThrough({0, 1, 0, 0.5f}), {1, 1, 0});

  // White text at the bottom of a screen canvas.
  Canvas& canvas = ui::CreateCanvas(tw.GetScene(), "Canvas");
  RectTransform& root = *canvas.GetComponent<RectTransform>();
  Text& text = ui::CreateText("Label", root, {1000, 300}, "Привет, Vexmoor!", 120);
  text.GetRectTransform()->SetAnchoredPosition({0, -600});

  tw.Step();
  TexturePtr shot = Shoot("scene");
  ASSERT_TRUE(shot) << error;
  ASSERT_EQ(shot->Width(), 540);
  ASSERT_EQ(shot->Height(), 960);

  // Background: a corner.
  const Rgb bg = At(*shot, 5, 950);
  EXPECT_NEAR(bg.r, 26, 2);
  EXPECT_NEAR(bg.g, 26, 2);
  EXPECT_NEAR(bg.b, 77, 2);

  // The cube: where (-1, 1, 0) lands on screen, a lit red.
  const Vector3 cubeAt = camera.WorldToScreenPoint({-1, 1, 0});
  const Rgb c = At(*shot, static_cast<int>(cubeAt.x), static_cast<int>(cubeAt.y));
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, 30);
  EXPECT_LT(c.b, 30);

  // The quad: green blended half and half with the background.
  const Vector3 glassAt = camera.WorldToScreenPoint({1, 1, 0});
  const Rgb q = At(*shot, static_cast<int>(glassAt.x), static_cast<int>(glassAt.y));
  EXPECT_NEAR(q.r, 13, 3);
  EXPECT_NEAR(q.g, 140, 4);
  EXPECT_NEAR(q.b, 38, 3);

  // The text: some white ink in its box near the bottom, none far from it.
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = At(*shot, x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
      }
    return n;
  };
  // The label is 1000 x 300 reference units centred 600 below the middle: at 540 wide the scale
  // is 0.5, so y runs from 480 - 300 - 75 to 480 - 300 + 75.
  EXPECT_GT(inked(20, 105, 520, 255), 200);
  EXPECT_EQ(inked(20, 300, 520, 400), 0);
}

// A camera with a depth texture: a soft-edged see-through quad fades where it nearly touches the
// opaque wall behind it and stays whole where the gap is wide; without the texture both are whole.
// A camera that clears its depth has the texture copied from its own depth, one that does not gets
// a depth pass of its own: both fade alike, also right after frames in which nothing read the
// texture and none was made.
TEST_P(GlRender, SoftEdgesFadeAgainstTheCameraDepthTexture) {
  GameObject& camObj = tw.Create("Camera");
  Camera& camera = camObj.AddComponent<Camera>();
  camObj.GetTransform().SetPosition({0, 0, -6});

  // A red wall whose front face is at z = 2.95.
  GameObject& wall = MeshObject(tw, "Wall", primitives::Box(),
                                Material::Create(Color::Red(), shader_names::kUnlit), {0, 0, 3});
  wall.GetTransform().SetLocalScale({10, 10, 0.1f});

  auto softGlass = [&](const char* name, const Vector3& at) -> GameObject& {
    MaterialPtr m = SeeThrough(Color::Green());
    m->SetFloat("_SoftEdge", 1);
    return MeshObject(tw, name, primitives::Quad({1, 1}), m, at);
  };
  const Vector3 close{-1, 0, 2.85f}, far{1, 0, 0};
  GameObject& closeGlass = softGlass("Close", close);  // 0.1 in front of the wall: a tenth
  GameObject& farGlass = softGlass("Far", far);        // 2.95 in front: all of it

  auto pixel = [&](const Texture& shot, const Vector3& world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return At(shot, static_cast<int>(p.x), static_cast<int>(p.y));
  };

  camera.SetRendersDepthTexture(true);
  for (CameraClearFlags clear : {CameraClearFlags::SolidColor, CameraClearFlags::Nothing}) {
    SCOPED_TRACE(clear == CameraClearFlags::SolidColor ? "copied" : "drawn");
    camera.SetClearFlags(clear);
    closeGlass.SetActive(false);
    farGlass.SetActive(false);
    tw.Step(2);
    EXPECT_FALSE(render->LastFrame().passes.at(0).depthTexture) << "nothing on screen reads it";
    closeGlass.SetActive(true);
    farGlass.SetActive(true);
    TexturePtr soft = Shoot("soft");
    ASSERT_TRUE(soft) << error;
    EXPECT_TRUE(render->LastFrame().passes.at(0).depthTexture);
    const Rgb faded = pixel(*soft, close), whole = pixel(*soft, far);
    EXPECT_NEAR(faded.r, 230, 8);
    EXPECT_NEAR(faded.g, 26, 8);
    EXPECT_LT(whole.r, 5);
    EXPECT_GT(whole.g, 250);
  }

  camera.SetRendersDepthTexture(false);
  TexturePtr hard = Shoot("hard");
  ASSERT_TRUE(hard) << error;
  const Rgb plain = pixel(*hard, close);
  EXPECT_LT(plain.r, 5);
  EXPECT_GT(plain.g, 250);
}

// Copies of one mesh with one material go to the graphics API as one instanced draw: the picture
// is the one separate draws give (each copy with a mesh of its own), mirrored copies included.
TEST_P(GlRender, ABatchDrawsTheSamePixelsAsSeparateDraws) {
  render->SetAmbientLight({0.3f, 0.3f, 0.3f, 1});
  GameObject& camObj = tw.Create("Camera");
  camObj.AddComponent<Camera>().SetBackgroundColor({0.1f, 0.1f, 0.3f, 1});
  camObj.GetTransform().SetPosition({0, 6, -9});
  camObj.GetTransform().SetEulerAngles({30, 0, 0});
  tw.Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, 30, 0});

  const MaterialPtr materials[] = {Material::Create(Color::Red()),
                                   Material::Create({0.2f, 0.8f, 0.3f, 1}),
                                   SeeThrough({1, 1, 0, 0.5f})};
  const MeshPtr shared = primitives::Box();
  std::vector<GameObject*> copies;
  for (int i = 0; i < 24; ++i) {
    GameObject& o = MeshObject(tw, "Copy", shared, materials[i % 3],
                               {static_cast<float>(i % 6) - 2.5f, 0, static_cast<float>(i / 6)});
    o.GetTransform().SetEulerAngles({0, static_cast<float>(i * 25), 0});
    // Every fourth is mirrored: its faces wind the other way round.
    o.GetTransform().SetLocalScale({i % 4 == 0 ? -0.7f : 0.7f, 0.5f + 0.1f * (i % 5), 0.7f});
    copies.push_back(&o);
  }
  TexturePtr batched = Shoot("batched");
  ASSERT_TRUE(batched) << error;

  for (GameObject* o : copies) o->GetComponent<MeshFilter>()->SetSharedMesh(primitives::Box());
  TexturePtr separate = Shoot("separate");
  ASSERT_TRUE(separate) << error;

  EXPECT_EQ(Differing(*batched, *separate, 0), 0);
  int drawn = 0;
  for (int y = 0; y < batched->Height(); ++y)
    for (int x = 0; x < batched->Width(); ++x) drawn += At(*batched, x, y).b < 60;
  EXPECT_GT(drawn, 20000) << "the copies are on screen, not just the blue background";
}

// Meshes with normals are lit per corner, meshes without per pixel from the slopes of their
// triangles: on faceted art both give each face the same light.
TEST_P(GlRender, MeshesWithAndWithoutNormalsAreLitAlike) {
  GameObject& camObj = tw.Create("Camera");
  camObj.AddComponent<Camera>().SetBackgroundColor(Color::Black());
  camObj.GetTransform().SetPosition({0, 3, -5});
  camObj.GetTransform().SetEulerAngles({30, 0, 0});
  tw.Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({40, 60, 0});
  const MeshPtr shapes[] = {primitives::Box(), primitives::Sphere(0.6f, 10, 6),
                            primitives::Cylinder(0.5f, 1.2f, 9)};
  std::vector<MeshFilter*> filters;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = MeshObject(tw, "Shape", shapes[i], Material::Create({0.9f, 0.6f, 0.3f, 1}),
                               {static_cast<float>(i) * 1.6f - 1.6f, 0, 0});
    o.GetTransform().SetEulerAngles({15, 35.0f * static_cast<float>(i + 1), 0});
    filters.push_back(o.GetComponent<MeshFilter>());
  }
  TexturePtr withNormals = Shoot("normals");
  ASSERT_TRUE(withNormals) << error;
  for (MeshFilter* f : filters) {
    auto bare = std::make_shared<Mesh>(*f->SharedMesh());
    bare->normals.clear();
    f->SetSharedMesh(bare);
  }
  TexturePtr without = Shoot("faceted");
  ASSERT_TRUE(without) << error;
  EXPECT_LT(Differing(*withNormals, *without, 3), 100) << "at most a few edge pixels";
  int lit = 0;
  for (int y = 0; y < without->Height(); ++y)
    for (int x = 0; x < without->Width(); ++x) lit += At(*without, x, y).r > 40;
  EXPECT_GT(lit, 20000) << "the shapes are on screen, not just the black background";
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRender, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OpenGlEs3" : "OpenGl33";
                         });

}  // namespace
}  // namespace engine

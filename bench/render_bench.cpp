// Cost of one rendered frame: 500 lit meshes and 200 interface elements at 540 x 960, drawn by
// the OpenGL renderer (run under a display, e.g. Xvfb with Mesa's software renderer) and, for the
// CPU side alone, built by the headless renderer. The OpenGL frame's argument 1 has the camera
// render a depth texture too, which the see-through meshes read for soft edges.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/backends/sdl_gl/desktop.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Fills a world with one fixed scene and times whole frames of it, either drawn through OpenGL or
// built by the headless renderer. Both benchmarks install their rendering services first, then the
// interface, then call BuildScene, and run three untimed steps before measuring. Only the OpenGL
// one can ask for the depth texture, so the headless figure compares with its argument 0.
void BuildScene(testing::TestWorld& tw, bool depthTexture = false) {
  GameObject& cam = tw.Create("Camera");
  cam.SetTag(Camera::kMainCameraTag);
  cam.AddComponent<Camera>().SetRendersDepthTexture(depthTexture);
  cam.GetTransform().SetPosition({0, 14, -16});
  cam.GetTransform().SetEulerAngles({40, 0, 0});
  tw.Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, 30, 0});

  const MeshPtr meshes[] = {primitives::Box(), primitives::Sphere(0.5f, 12, 8),
                            primitives::Cylinder(0.4f, 1, 12), primitives::Capsule(0.3f, 1, 10, 3),
                            primitives::Cone(0.5f, 1, 10)};
  std::vector<MaterialPtr> materials;
  // From i = 0 to 15 red climbs from 0.3 to 0.9 and green falls from 0.8 to 0.35, which gives 16
  // distinct materials.
  for (int i = 0; i < 16; ++i)
    materials.push_back(Material::Create({0.3f + 0.04f * i, 0.8f - 0.03f * i, 0.5f, 1}));
  MaterialPtr glass = Material::Create({0.6f, 0.8f, 1, 0.5f});
  glass->SetInt("_SrcBlend", 5);
  glass->SetInt("_DstBlend", 10);
  glass->SetInt("_ZWrite", 0);
  glass->SetRenderQueue(3000);
  // Soft edges read the camera's depth texture, so they are set only when it is rendered.
  if (depthTexture) glass->SetFloat("_SoftEdge", 0.5f);
  for (int i = 0; i < 500; ++i) {
    GameObject& o = tw.Create("mesh");
    // 25 columns by 20 rows: mesh 0 is at (-12, -4) and mesh 499 at (12, 18.8).
    o.GetTransform().SetPosition(
        {static_cast<float>(i % 25 - 12), 0, static_cast<float>(i / 25) * 1.2f - 4});
    o.GetTransform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
    o.AddComponent<MeshFilter>().SetSharedMesh(meshes[i % 5]);
    // Every tenth mesh is glass, 50 in all. Since 10 is a multiple of 5, they all use the first
    // mesh, the box.
    o.AddComponent<MeshRenderer>().SetSharedMaterial(i % 10 == 0 ? glass : materials[i % 16]);
  }

  Canvas& canvas = ui::CreateCanvas(tw.GetScene(), "HUD");
  RectTransform& root = *canvas.GetComponent<RectTransform>();
  for (int i = 0; i < 200; ++i) {
    // 10 columns by 20 rows, from (-450, -860) to (450, 850).
    const Vector2 at{static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10) * 90 - 860};
    // Each run of four holds one label, one filled image and two plain ones: 50 labels and 150
    // images in total.
    if (i % 4 == 0) {
      Text& t = ui::CreateText("label", root, {100, 60}, std::to_string(i * 37), 36);
      t.GetRectTransform()->SetAnchoredPosition(at);
    } else {
      Image& img = ui::CreateImage("tile", root, {90, 80}, {1, 1, 1, 0.6f});
      img.GetRectTransform()->SetAnchoredPosition(at);
      if (i % 4 == 1) {
        img.SetType(Image::Type::Filled);
        // Runs from 0.104 at i = 1 to 0.888 at i = 197, so no bar is empty or full.
        img.SetFillAmount(0.1f + 0.004f * i);
      }
    }
  }
}

void BM_RenderedFrameOpenGl(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  std::string error;
  if (!DesktopDisplayAvailable(error)) {
    state.SkipWithError(("no display (run under xvfb-run): " + error).c_str());
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed.
    return;
  }
  testing::TestWorld tw;
  if (!InstallDesktopServices(tw.GetWorld(), {}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  InstallUi(tw.GetWorld());
  BuildScene(tw, state.range(0) != 0);
  tw.Step(3);
  for (auto _ : state) tw.Step();
  // A rate counter is divided by the elapsed time: 300 frames in 2 seconds report 150.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(tw.GetWorld().Get<DesktopWindow>()->RendererName());
}
// Wall-clock time is used because drawing may happen outside this thread, where its CPU time would
// not show it.
BENCHMARK(BM_RenderedFrameOpenGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuiltFrameHeadless(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  testing::TestWorld tw;
  InstallHeadlessRender(tw.GetWorld(), {540, 960});
  InstallUi(tw.GetWorld());
  // Built without the depth texture, so the glass has no soft edge here.
  BuildScene(tw);
  tw.Step(3);
  for (auto _ : state) tw.Step();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuiltFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

// Pointer, key and steering state, and taps on world objects (through the physics ray cast or the
// renderers' bounds) behind the interface.

#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/core/raycast.h"
#include "engine/input/pointer_event_data.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Records pointer events in the order they arrive, so a test can compare the whole sequence,
// including events that should not have come.
struct TapLog : Component {
  std::vector<std::string> events;
  Vector3 lastPoint{0};
  void OnPointerDown(const PointerEventData& d) override {
    events.push_back("down");
    lastPoint = d.worldPosition;
  }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
};

// Builds a world with headless drawing, scripted input, the interface and one camera. No physics
// service is provided, so taps find objects by their renderers' bounds unless a test adds one.
class Taps : public ::testing::Test {
 protected:
  Taps()
      : render(InstallHeadlessRender(tw.GetWorld())),
        input(InstallScriptedInput(tw.GetWorld())),
        ui(InstallUi(tw.GetWorld())) {
    GameObject& c = tw.Create("Camera");
    c.SetTag(Camera::kMainCameraTag);
    camera = &c.AddComponent<Camera>();
    // The camera looks along +z from here, so of two cubes in line the one with the smaller z is
    // nearer.
    c.GetTransform().SetPosition({0, 0, -10});
  }
  // The cube has a mesh and a material but no collider, so only its drawn bounds can be hit. The
  // box reaches half a unit each way: at the origin its near face is at z = -0.5.
  TapLog& Cube(const char* name, const Vector3& at) {
    GameObject& o = tw.Create(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<MeshFilter>().SetSharedMesh(primitives::Box());
    o.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Color::White()));
    return o.AddComponent<TapLog>();
  }
  Vector2 ScreenOf(const Vector3& p) {
    const Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // Input is only queued here. The step delivers it, so press and release fall in separate frames.
  void Press(Vector2 p) {
    input.Press(p);
    tw.Step();
  }
  void Release(Vector2 p) {
    input.Release(p);
    tw.Step();
  }

  // Must stay the first member: the references below are initialised from it, and members are
  // built in the order they are declared.
  testing::TestWorld tw;
  RenderSystem& render;
  ScriptedInput& input;
  UiSystem& ui;
  Camera* camera = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(Taps, WorldObjectsGetDownUpAndClickByTheirBounds) {
  TapLog& near = Cube("near", {0, 0, 0});
  TapLog& far = Cube("far", {0, 0, 5});
  TapLog& other = Cube("other", {3, 0, 0});
  const Vector2 centre = ScreenOf({0, 0, 0});

  Press(centre);
  EXPECT_NEAR(near.lastPoint.z, -0.5f, 1e-3f) << "the hit is on the near face";
  Release(centre);
  EXPECT_EQ(near.events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(far.events.empty()) << "only the nearest object is tapped";

  Press(centre);
  // The up goes to the object that was pressed, not to the one under the pointer. A click needs
  // both on the same object, so neither cube gets one.
  Release(ScreenOf({3, 0, 0}));
  EXPECT_EQ(near.events, (Events{"down", "up", "click", "down", "up"})) << "released elsewhere";
  EXPECT_TRUE(other.events.empty());

  // Nothing is drawn at this corner, so the near cube's count stays at the five events it already
  // had.
  Press({5, 5});
  Release({5, 5});
  EXPECT_EQ(near.events.size(), 5u);

  // Objects on "Ignore Raycast" are not tapped: the one behind is.
  near.GetGameObject().SetLayer(Layers::kIgnoreRaycast);
  // A tap holds both press and release, so a single step brings all three events.
  input.Tap(centre);
  tw.Step();
  EXPECT_EQ(far.events, (Events{"down", "up", "click"}));
}

TEST_F(Taps, TheInterfaceTakesTapsBeforeTheWorld) {
  TapLog& cube = Cube("cube", {0, 0, 0});
  Canvas& canvas = ui::CreateCanvas(tw.GetScene(), "Canvas");
  Image& panel = ui::CreateImage("panel", *canvas.GetComponent<RectTransform>(), {200, 200});
  TapLog& panelLog = panel.GetGameObject().AddComponent<TapLog>();
  input.Tap(ScreenOf({0, 0, 0}));
  tw.Step();
  EXPECT_TRUE(cube.events.empty());
  EXPECT_EQ(panelLog.events, (Events{"down", "up", "click"}));
  // The tap began and ended within the one step, so no pointer is left held.
  EXPECT_TRUE(input.PointerHeld() == false);
  EXPECT_TRUE(ui.IsOverScreenInterface(ScreenOf({0, 0, 0})));
}

// Stands in for the physics service: hits one object along any ray.
struct FakePhysics : WorldRaycaster {
  GameObject* target = nullptr;
  // Raycast is const in the interface, so the counter has to be mutable.
  mutable int casts = 0;
  bool Raycast(const Ray& ray, float, LayerMask, RaycastHit& hit, TriggerHits) const override {
    ++casts;
    if (!target) return false;
    hit.object = target;
    // The point only has to lie on the ray. It has no relation to where the target stands.
    hit.point = ray.GetPoint(7);
    return true;
  }
  std::vector<RaycastHit> RaycastAll(const Ray&, float, LayerMask, TriggerHits) const override {
    return {};
  }
};

TEST_F(Taps, ThePhysicsRayCastIsUsedWhenThereIsOne) {
  TapLog& cube = Cube("cube", {0, 0, 0});
  GameObject& collider = tw.Create("collider only");
  TapLog& hit = collider.AddComponent<TapLog>();
  FakePhysics physics;
  // The collider object has no mesh, so it can only be reached through the ray cast, while the
  // cube under the pointer can only be reached through its bounds. The two logs therefore tell
  // which way was used.
  physics.target = &collider;
  tw.GetWorld().Provide<WorldRaycaster>(physics);
  input.Tap(ScreenOf({0, 0, 0}));
  tw.Step();
  EXPECT_GT(physics.casts, 0);
  EXPECT_TRUE(cube.events.empty()) << "renderer bounds are not used once physics is there";
  EXPECT_EQ(hit.events, (Events{"down", "up", "click"}));
}

TEST_F(Taps, StateFlagsLastOneFrameAndFocusLossReleases) {
  TapLog& cube = Cube("cube", {0, 0, 0});
  input.KeyDown(KeyCode::S);
  input.Press(ScreenOf({0, 0, 0}));
  tw.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_NEAR(Input::MoveVector().y, -1, 1e-6f) << "S also steers down";
  // No new input comes in this frame: the Down flags go out, while the held state stays until a
  // release.
  tw.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // Losing focus releases all that is held, as no key-up or button-up may arrive afterwards. The
  // Up flags still show for one frame, and the pressed object gets its up without a click.
  InputEvent lost;
  lost.type = InputEvent::Type::FocusLost;
  input.Send(lost);
  tw.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(cube.events, (Events{"down", "up"})) << "a cancelled press is no click";
}

}  // namespace
}  // namespace engine

/*
 * Tries the adapters that fit interface, cameras, sprites and materials to the device, in a small
 * test world without a real display. Each test builds its objects, steps the world so that the
 * components do their work, and reads the result from the engine object they drive. The expected
 * numbers rest on a screen of 540 x 960, so another default size would break them.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "game/core/device/camera_vertical_stretching_adapter.h"
#include "game/core/device/canvas_aspect_adapter.h"
#include "game/core/device/depth_texture.h"
#include "game/core/device/dynamic_sprite_sorting.h"
#include "game/core/device/extention.h"
#include "game/core/device/material_scaler.h"
#include "game/core/device/universal_color_material.h"

namespace {

using Core::Tools::Extention;
using Core::Tools::AspectAdapters::CameraVerticalStretchingAdapter;
using Core::Tools::AspectAdapters::CanvasAspectAdapter;
using Core::Tools::Sprites::DynamicSpriteSorting;

TEST(ExtentionTest, OnlyScreenInterfaceElementsCountAsInterfaceTaps) {
  engine::testing::TestWorld world;
  engine::UiSystem& ui = engine::InstallUi(world.GetWorld());
  engine::ScriptedInput& input = engine::InstallScriptedInput(world.GetWorld());
  auto& cameraObject = world.Create("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::Camera>();

  // A world canvas right in front of the camera, and a small screen button in a corner.
  engine::Canvas& inWorld =
      engine::ui::CreateCanvas(world.GetScene(), "WorldCanvas", engine::RenderMode::WorldSpace);
  // The canvas stays at the origin, 10 units in front of the camera, and is large enough to lie
  // under the middle of the screen.
  engine::ui::RectOf(inWorld.GetGameObject()).SetSizeDelta({20, 20});
  engine::ui::CreateImage("Sign", engine::ui::RectOf(inWorld.GetGameObject()), {20, 20});
  engine::Canvas& screen = engine::ui::CreateCanvas(world.GetScene(), "Hud");
  engine::Image& corner =
      engine::ui::CreateImage("Corner", engine::ui::RectOf(screen.GetGameObject()), {100, 100});
  corner.GetRectTransform()->SetAnchors({0, 0}, {0, 0});
  corner.GetRectTransform()->SetAnchoredPosition({50, 50});
  world.Step();

  const engine::Vector2 centre = engine::Vector2(540, 960) * 0.5f;
  input.MoveTo(centre);
  world.Step();
  // Without a hit here the next check would prove nothing: the tap has to land on interface that
  // is then left out because it belongs to the world.
  ASSERT_FALSE(ui.RaycastAll(centre).empty());  // the world canvas is under the pointer
  EXPECT_FALSE(Extention::IsPointerOverUIObject(&corner));

  input.MoveTo(corner.GetRectTransform()->ScreenPosition());
  world.Step();
  EXPECT_TRUE(Extention::IsPointerOverUIObject(&corner));
}

TEST(AdaptersTest, SpritesLowerOnTheScreenAreDrawnInFront) {
  engine::testing::TestWorld world;
  auto& sprite = world.Create("Sprite");
  sprite.GetTransform().SetPosition({0, 1.234f, 0});
  auto& renderer = sprite.AddComponent<engine::SpriteRenderer>();
  auto& sorting = sprite.AddComponent<DynamicSpriteSorting>();
  // The order is -100 times the height: 1.234 gives -123, with the fraction dropped. It is already
  // set when the component is added, before any step.
  EXPECT_EQ(renderer.SortingOrder(), -123);

  sprite.GetTransform().SetPosition({0, -0.5f, 0});
  world.Step();
  EXPECT_EQ(renderer.SortingOrder(), 50);

  auto& grouped = world.Create("Grouped");
  auto& group = grouped.AddComponent<engine::SortingGroup>();
  grouped.AddComponent<DynamicSpriteSorting>(DynamicSpriteSorting::TargetRenderer::SortingGroup,
                                             0.25f);
  // The offset is added to the height before scaling: 0 + 0.25 gives -25 here, and below -0.5 + 2
  // = 1.5 gives -150.
  EXPECT_EQ(group.SortingOrder(), -25);
  sorting.SetOffsetY(2);
  world.Step();
  EXPECT_EQ(renderer.SortingOrder(), -150);
}

TEST(AdaptersTest, InterfacesScaleByWidthOnNarrowScreensAndByHeightOtherwise) {
  engine::testing::TestWorld world;
  engine::Canvas& canvas = engine::ui::CreateCanvas(world.GetScene(), "Canvas");
  auto* scaler = canvas.GetGameObject().GetComponent<engine::CanvasScaler>();
  // Starts from the other mode, so that ScaleWithScreenSize below can only be the adapter's doing.
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
  canvas.GetGameObject().AddComponent<CanvasAspectAdapter>();
  world.Step();
  // A missing main camera is logged as an error, yet the scale mode is still switched.
  EXPECT_TRUE(world.Log().ContainsError("MainCamera not found"));
  EXPECT_EQ(scaler->UiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);

  auto& cameraObject = world.Create("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  struct Case {
    float viewportWidth;  // of a 540 x 960 screen; the reference is 1080 x 1920
    float match;
  };
  // The reference shape is 1080 / 1920 = 0.5625. Half the width gives 270 / 960 = 0.28, narrower,
  // so width decides (0). The full width equals the reference and counts as not narrow (1), and
  // the last case is a square 960 x 960 (1).
  for (const Case& c : {Case{0.5f, 0.0f}, Case{1.0f, 1.0f}, Case{1.0f / 0.5625f, 1.0f}}) {
    camera.SetViewportRect({0, 0, c.viewportWidth, 1});
    auto& adapted = engine::ui::CreateCanvas(world.GetScene(), "Adapted");
    adapted.GetGameObject().AddComponent<CanvasAspectAdapter>();
    world.Step();
    EXPECT_FLOAT_EQ(
        adapted.GetGameObject().GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), c.match)
        << c.viewportWidth;
  }
}

TEST(AdaptersTest, CamerasKeepTheirViewAcrossScreenShapes) {
  engine::testing::TestWorld world;
  auto& ortho = world.Create("Ortho");
  auto& orthoCamera = ortho.AddComponent<engine::Camera>();
  orthoCamera.SetOrthographic(true);
  ortho.AddComponent<CameraVerticalStretchingAdapter>();
  auto& perspective = world.Create("Perspective").AddComponent<engine::Camera>();
  perspective.GetGameObject().AddComponent<CameraVerticalStretchingAdapter>(10.0f, 45.0f);
  // The depth switch reaches the camera it names, not the one on its own object.
  ortho.AddComponent<Core::Tools::DepthTexture>(engine::Handle<engine::Camera>(&perspective));
  world.Step();
  const float aspect = 540.0f / 960.0f;
  // Both values are divided by the aspect of 0.5625, so a narrower screen sees more vertically:
  // 11.75, the adapter's default, becomes about 20.9, and 45 degrees become 80.
  EXPECT_FLOAT_EQ(orthoCamera.OrthographicSize(), 11.75f / aspect);
  EXPECT_FLOAT_EQ(perspective.FieldOfView(), 45.0f / aspect);

  EXPECT_TRUE(perspective.RendersDepthTexture());
  EXPECT_FALSE(orthoCamera.RendersDepthTexture());
}

// A renderer that draws nothing, to carry materials and property blocks.
class BareRenderer : public engine::Renderer {
 public:
  engine::Bounds WorldBounds() const override { return {}; }

 protected:
  void Submit(engine::RenderFrame&, engine::CameraPass&, float) const override {}
};

TEST(AdaptersTest, MaterialOverridesGoThroughPropertyBlocks) {
  engine::testing::TestWorld world;
  auto& object = world.Create("Crate");
  // Built while inactive, so that the renderer has both of its material slots filled before the
  // two components start work.
  object.SetActive(false);
  auto& renderer = object.AddComponent<BareRenderer>();
  auto material = std::make_shared<engine::Material>();
  renderer.SetSharedMaterials({material, material});
  object.AddComponent<Core::Tools::MaterialScaler>(engine::Vector2(3, 2));
  object.AddComponent<Optimization::UniversalColorMaterial>(1, engine::Color(1, 0, 0, 1),
                                                            engine::Color(0, 0.5f, 0, 1));
  object.SetActive(true);
  world.Step();

  engine::MaterialPropertyBlock all, slot1;
  // Without an index this reads the block of the whole renderer, with one the block of that slot.
  // The scale goes to the first and the colours to the second.
  renderer.GetPropertyBlock(all);
  renderer.GetPropertyBlock(slot1, 1);
  EXPECT_EQ(all.GetVector("_MainTex_ST"), engine::Vector4(3, 2, 0, 0));
  EXPECT_EQ(slot1.GetColor("_Color"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(slot1.GetColor("_Emission"), engine::Color(0, 0.5f, 0, 1));
  EXPECT_EQ(renderer.SharedMaterials()[0], material);  // no material was copied
  // The colour component is gone after the step, but the values it wrote stay in the block.
  EXPECT_EQ(object.GetComponent<Optimization::UniversalColorMaterial>(), nullptr);
}

}  // namespace

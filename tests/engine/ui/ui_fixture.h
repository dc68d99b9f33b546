#pragma once
// A headless world with a renderer of a chosen screen size, scripted input and the interface.

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiWorld {
 public:
  explicit UiWorld(Vector2 screen = {540, 960})
      : render(InstallHeadlessRender(tw.GetWorld(), screen)),
        input(InstallScriptedInput(tw.GetWorld())),
        ui(InstallUi(tw.GetWorld())) {}

  Canvas& NewCanvas(const char* name = "Canvas") { return ui::CreateCanvas(tw.GetScene(), name); }
  static RectTransform& Root(Canvas& c) { return *c.GetComponent<RectTransform>(); }
  void Tap(const Vector2& p) {
    input.Press(p);
    tw.Step();
    input.Release(p);
    tw.Step();
  }

  TestWorld tw;
  RenderSystem& render;
  ScriptedInput& input;
  UiSystem& ui;
};

}  // namespace engine::testing

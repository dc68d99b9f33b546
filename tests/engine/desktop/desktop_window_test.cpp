// The window under a display: F11 switches full screen on and off, the size the player gives the
// window is remembered through full screen, a size too large for the display opens shrunk to fit,
// the window carries its title and icon, fingers drive the pointer as on a phone, and losing the
// focus or being minimised is told to the program.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/input/input.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "virtual_display.h"

namespace engine {
namespace {

class DesktopWindowTest : public ::testing::Test {
 protected:
  void Open(DesktopConfig config) {
    std::string reason;
    if (!testing::EnsureDisplay(reason)) GTEST_SKIP() << "no display: " << reason;
    std::string error;
    ASSERT_TRUE(InstallDesktopServices(tw.GetWorld(), config, error)) << error;
    window = tw.GetWorld().Get<DesktopWindow>();
    ASSERT_NE(window, nullptr);
    Settle();
  }

  // Lets the display answer: pumps the window for a moment, as the main loop would.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      notices.clear();
      window->PumpEvents(notices);
      SDL_Delay(10);
    }
  }

  // A key pressed and released on the window, as the platform delivers it; the frame runs.
  void Press(SDL_Scancode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = key;
      SDL_PushEvent(&e);
    }
    notices.clear();
    window->PumpEvents(notices);
    tw.Step();
    Settle();
  }

  // A finger event at a point of the drawable surface (pixels, top-left origin), as a touch screen
  // delivers it: coordinates normalised to the window. The frame runs.
  void Finger(Uint32 type, SDL_FingerID finger, Vector2 at) {
    const Vector2 size = window->DrawableSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / size.x;
    e.tfinger.y = at.y / size.y;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
    notices.clear();
    window->PumpEvents(notices);
    tw.Step();
  }

  void WindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
    notices.clear();
    window->PumpEvents(notices);
    tw.Step();
  }

  Vector2 SizeNow() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  testing::TestWorld tw;
  DesktopWindow* window = nullptr;
  std::vector<WindowNotice> notices;
};

TEST_F(DesktopWindowTest, F11SwitchesFullScreenOnAndOffAndTheWindowedSizeIsKept) {
  DesktopConfig config;
  config.width = 400;
  config.height = 600;
  config.iconSize = 16;
  config.icon.assign(16 * 16 * 4, 200);
  Open(config);
  EXPECT_EQ(window->Title(), "Vexmoor");
  EXPECT_TRUE(tw.Log().Errors().empty()) << "the icon is taken: " << tw.Log().Errors().front();
  EXPECT_FALSE(window->IsFullscreen());
  EXPECT_EQ(window->WindowedSize(), Vector2(400, 600));

  // The player drags the window to another size.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 450, 650);
  Settle();
  EXPECT_EQ(window->WindowedSize(), Vector2(450, 650));

  SDL_DisplayMode display;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
  Press(SDL_SCANCODE_F11);
  EXPECT_TRUE(window->IsFullscreen());
  EXPECT_EQ(SizeNow(), Vector2(display.w, display.h)) << "the whole display";
  EXPECT_EQ(window->WindowedSize(), Vector2(450, 650)) << "the window's own size is kept";

  Press(SDL_SCANCODE_F11);
  EXPECT_FALSE(window->IsFullscreen());
  EXPECT_EQ(SizeNow(), Vector2(450, 650)) << "back to the window it was";
  EXPECT_EQ(window->WindowedSize(), Vector2(450, 650));
}

TEST_F(DesktopWindowTest, ASizeTooLargeForTheDisplayOpensShrunkToFitInItsShape) {
  DesktopConfig config;
  config.width = 5400;
  config.height = 9600;
  Open(config);
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const Vector2 size = SizeNow();
  EXPECT_LE(size.x, usable.w);
  EXPECT_LE(size.y, usable.h);
  EXPECT_NEAR(size.x / size.y, 540.0f / 960.0f, 0.01f) << "the same shape";
}

TEST_F(DesktopWindowTest, AnIconOfTheWrongSizeIsReportedAndTheWindowOpensWithout) {
  DesktopConfig config;
  config.iconSize = 16;
  config.icon.assign(16 * 16 * 3, 255);  // RGB: a channel short
  Open(config);
  EXPECT_TRUE(tw.Log().ContainsError("the window's icon is not 16 x 16 RGBA pixels"));
  EXPECT_EQ(window->Title(), "Vexmoor");
}

// The screen's first finger is the pointer: a tap clicks a button, a drag steers the floating
// joystick, and a second finger on the glass meanwhile moves nothing and releases nothing.
TEST_F(DesktopWindowTest, TheFirstFingerTapsAndDragsTheJoystickAndASecondIsIgnored) {
  Open({});
  InstallUi(tw.GetWorld());
  Canvas& canvas = ui::CreateCanvas(tw.GetScene(), "Canvas");
  RectTransform& root = *canvas.GetComponent<RectTransform>();
  Button& button = ui::CreateButton("button", root, {300, 200}, "");
  button.GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  button.GetRectTransform()->SetAnchoredPosition({0, -200});
  int clicks = 0;
  button.OnClick.Subscribe([&] { ++clicks; });
  Image& area = ui::CreateImage("joystick", root, {0, 0}, Color::Clear());
  area.GetRectTransform()->SetAnchors({0, 0}, {1, 0.5f});
  area.GetRectTransform()->SetSizeDelta({0, 0});
  Image& background = ui::CreateImage("background", *area.GetRectTransform(), {200, 200});
  background.SetRaycastTarget(false);
  auto& stick = area.GetGameObject().AddComponent<FloatingJoystick>();
  stick.SetBackground(background.GetRectTransform());
  tw.Step();

  const Vector2 size = window->DrawableSize();
  const float unit = size.x / 1080;  // pixels per canvas unit
  // The button's centre, top-left origin: 200 units below the top edge.
  const Vector2 onButton{size.x / 2, 200 * unit};
  Finger(SDL_FINGERDOWN, 7, onButton);
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_NEAR(Input::MousePosition().x, onButton.x, 1);
  EXPECT_NEAR(Input::MousePosition().y, size.y - onButton.y, 1) << "bottom-left origin";
  Finger(SDL_FINGERUP, 7, onButton);
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(clicks, 1) << "a tap";

  const Vector2 low{size.x / 2, size.y * 0.75f};
  Finger(SDL_FINGERDOWN, 3, low);
  EXPECT_TRUE(stick.IsHeld());
  Finger(SDL_FINGERDOWN, 4, {size.x * 0.1f, size.y * 0.1f});
  Finger(SDL_FINGERMOTION, 4, {size.x * 0.2f, size.y * 0.1f});
  EXPECT_NEAR(Input::MousePosition().x, low.x, 1) << "the second finger does not move the pointer";
  Finger(SDL_FINGERMOTION, 3, low + Vector2(100 * unit, 0));
  EXPECT_NEAR(stick.Horizontal(), 1, 0.01f) << "dragged right by the background's radius";
  EXPECT_NEAR(stick.Vertical(), 0, 0.01f);
  Finger(SDL_FINGERUP, 4, {size.x * 0.2f, size.y * 0.1f});
  EXPECT_TRUE(stick.IsHeld()) << "the second finger's lift releases nothing";
  Finger(SDL_FINGERUP, 3, low + Vector2(100 * unit, 0));
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(clicks, 1);
}

// Losing the focus or being minimised is a FocusLost notice and lets go of what the finger or
// mouse held; coming back (focus or restore) is FocusGained.
TEST_F(DesktopWindowTest, FocusAndMinimisingAreToldAndWhatWasHeldIsLetGo) {
  Open({});
  const Vector2 size = window->DrawableSize();
  struct Case {
    SDL_WindowEventID away, back;
  };
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                        Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    Finger(SDL_FINGERDOWN, 1, size / 2.0f);
    ASSERT_TRUE(Input::GetMouseButton());
    WindowEvent(c.away);
    EXPECT_EQ(notices, std::vector<WindowNotice>{WindowNotice::FocusLost});
    EXPECT_FALSE(Input::GetMouseButton());
    WindowEvent(c.back);
    EXPECT_EQ(notices, std::vector<WindowNotice>{WindowNotice::FocusGained});
    Finger(SDL_FINGERDOWN, 2, size / 2.0f);
    EXPECT_TRUE(Input::GetMouseButton()) << "a new touch after the return is taken";
    Finger(SDL_FINGERUP, 2, size / 2.0f);
  }
}

}  // namespace
}  // namespace engine

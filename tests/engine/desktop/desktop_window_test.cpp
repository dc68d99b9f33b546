// The window under a display: F11 switches full screen on and off, the size the player gives the
// window is remembered through full screen, a size too large for the display opens shrunk to fit,
// and the window carries its title and icon.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl_gl/desktop.h"
#include "engine/input/input.h"
#include "engine/testing/test_world.h"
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

}  // namespace
}  // namespace engine

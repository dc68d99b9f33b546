// What the program adds round the game on a desktop: the window kept between runs with the game's
// title and icon, the frame rate (--fps on the standard output, --dev on screen), and the pause
// while the game is in the background.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/desktop/foreground_loop.h"
#include "app/desktop/frame_rate.h"
#include "app/desktop/frame_rate_overlay.h"
#include "app/desktop/window_state.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/headless_audio/headless_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/prefs/file_preferences.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "engine/tween/tween_subsystem.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;

// Away for ten minutes: no frame runs, so a tween (and any countdown) holds where it was, the
// sound device holds its voices, the game hears the focus go (it saves then) and come back, and
// the first frame after the return is one ordinary frame, not ten minutes.
TEST(ForegroundLoopTest, InTheBackgroundNothingAdvancesAndTheReturnDoesNotJump) {
  engine::testing::TestWorld tw;
  engine::World& world = tw.GetWorld();
  engine::TweenSubsystem::Install(world);
  auto& audio =
      world.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::HeadlessAudioBackend>());
  const auto& device = static_cast<const engine::HeadlessAudioBackend&>(audio.Backend());
  std::vector<bool> focus;
  world.OnApplicationFocus.Subscribe([&](bool has) { focus.push_back(has); });
  float value = 0;
  engine::tween::Value([&](float v) { value = v; }, 0, 1, 1).SetEase(engine::Ease::Linear);

  constexpr double kFrame = 1.0 / 60;
  double now = 100;
  app::ForegroundLoop loop(world, now, kFrame);
  auto frame = [&](double step) {
    now += step;
    float delta = 0;
    if (!loop.NextFrame(now, delta)) return false;
    tw.Step(1, delta);
    return true;
  };
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(frame(kFrame));
  const float before = value;
  const auto timeBefore = world.GetTime().UnscaledTime();
  EXPECT_NEAR(before, 0.5f, 0.02f);

  loop.Notice(engine::WindowNotice::FocusLost);
  loop.Notice(engine::WindowNotice::FocusLost);  // the minimise that follows the focus
  EXPECT_TRUE(loop.InBackground());
  EXPECT_TRUE(device.IsSuspended());
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(frame(50.0)) << "no frame while away";
  EXPECT_EQ(value, before);
  EXPECT_EQ(world.GetTime().UnscaledTime(), timeBefore);

  loop.Notice(engine::WindowNotice::FocusGained);
  EXPECT_FALSE(device.IsSuspended());
  ASSERT_TRUE(frame(kFrame));
  EXPECT_NEAR(world.GetTime().UnscaledTime() - timeBefore, kFrame, 1e-4) << "one frame on";
  EXPECT_NEAR(value, before + kFrame, 0.002f);
  ASSERT_TRUE(frame(kFrame));
  EXPECT_NEAR(world.GetTime().UnscaledTime() - timeBefore, 2 * kFrame, 1e-4);
  EXPECT_EQ(focus, (std::vector<bool>{false, true})) << "told once each way";

  // A run of a set number of frames plays on: it must end whatever takes the focus.
  loop.SetPausesInBackground(false);
  loop.Notice(engine::WindowNotice::FocusLost);
  EXPECT_TRUE(frame(kFrame));
  EXPECT_FALSE(device.IsSuspended());
  EXPECT_EQ(focus.back(), false) << "the game still saves";
}

TEST(FrameRateTest, ASecondOfFramesGivesItsRateAndLongestFrame) {
  struct Case {
    const char* what;
    std::vector<double> frames;
    int readyAt;  // the frame that completes the second, -1 for none
    double fps, longest;
  };
  std::vector<double> steady(60, 1.0 / 60), uneven(29, 1.0 / 30);
  uneven.push_back(0.1);
  for (const Case& c : {Case{"steady", steady, 59, 60, 1.0 / 60},
                        Case{"one long frame", uneven, 29, 30 / (29 / 30.0 + 0.1), 0.1},
                        Case{"half a second", std::vector<double>(30, 1.0 / 60), -1, 0, 0}}) {
    SCOPED_TRACE(c.what);
    app::FrameRate rate;
    int ready = -1;
    for (int i = 0; i < static_cast<int>(c.frames.size()); ++i)
      if (rate.Add(c.frames[static_cast<std::size_t>(i)])) ready = i;
    EXPECT_EQ(ready, c.readyAt);
    EXPECT_NEAR(rate.FramesPerSecond(), c.fps, 1e-6);
    EXPECT_NEAR(rate.LongestFrame(), c.longest, 1e-9);
  }
}

TEST(FrameRateOverlayTest, TheDevelopmentSwitchShowsTheRateOnScreenOnceASecond) {
  engine::testing::TestWorld world;
  app::FrameRateOverlay::Show(world.GetWorld());
  engine::GameObject* fps = world.GetWorld().Find("FrameRate/Back/Fps");
  ASSERT_NE(fps, nullptr) << "in the persistent scene";
  auto* text = fps->GetComponent<engine::Text>();
  world.Step(30, 1.0f / 60);
  EXPECT_EQ(text->GetText(), "-- fps") << "half a second in";
  world.Step(40, 1.0f / 60);
  EXPECT_EQ(text->GetText(), "60 fps");
}

class WindowStateTest : public ::testing::Test {
 protected:
  WindowStateTest() {
    folder = fs::path(::testing::TempDir()) /
             ("vexmoor_window_" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~WindowStateTest() override { fs::remove_all(folder); }

  fs::path Preferences() const { return folder / engine::FilePreferences::kDefaultFileName; }

  void Keep(const std::string& size) {
    engine::FilePreferences prefs(Preferences());
    prefs.SetString(app::WINDOW_SIZE_KEY, size);
  }

  // The program in a window for a few frames; its standard output and error.
  std::string Run(const std::string& flags, int* exitCode = nullptr) {
    const fs::path out = folder / "run.out";
    const std::string command = std::string("\"") + VEXMOOR_EXECUTABLE + "\" --data-dir \"" +
                                folder.string() + "\" " + flags + " > \"" + out.string() +
                                "\" 2>&1";
    const int status = std::system(command.c_str());
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  engine::Vector2 ScreenshotSize(const std::string& flags) {
    const fs::path shot = folder / "shot.png";
    fs::remove(shot);
    int code = -1;
    const std::string output =
        Run(flags + " --frames 5 --screenshot \"" + shot.string() + "\"", &code);
    EXPECT_EQ(code, 0) << output;
    std::string error;
    auto texture = engine::Texture::Load(shot.string(), error);
    if (!texture) {
      ADD_FAILURE() << error << "\n" << output;
      return {};
    }
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  }

  fs::path folder;
};

TEST_F(WindowStateTest, TheWindowOpensWithTheTitleTheIconAndTheKeptSize) {
  Keep("600x800");
  const engine::DesktopConfig window = app::WindowToOpen(Preferences());
  EXPECT_EQ(window.title, "Vexmoor");
  EXPECT_EQ(window.width, 600);
  EXPECT_EQ(window.height, 800);
  ASSERT_EQ(window.iconSize, 64);
  ASSERT_EQ(window.icon.size(), 64u * 64u * 4u);
  auto alpha = [&](int x, int y) {
    return window.icon[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3];
  };
  EXPECT_EQ(alpha(32, 32), 255) << "drawn in the middle";
  EXPECT_EQ(alpha(0, 0), 0) << "its corners are rounded off";
}

TEST_F(WindowStateTest, AKeptSizeThatCannotBeReadIsReportedAndTheDefaultOpens) {
  engine::LogCapture log;
  for (const char* bad : {"huge", "600x", "x800", "-5x800", "600x800x2"}) {
    SCOPED_TRACE(bad);
    Keep(bad);
    const engine::DesktopConfig window = app::WindowToOpen(Preferences());
    EXPECT_EQ(window.width, 540);
    EXPECT_EQ(window.height, 960);
    EXPECT_TRUE(log.ContainsError(std::string("the kept window size \"") + bad));
  }
}

// Two runs of the program: the first keeps the size its window had, the second opens at a size
// the player left.
TEST_F(WindowStateTest, TheWindowsSizeIsKeptBetweenRunsAndFpsPrintsTheRate) {
  std::string reason;
  if (!engine::testing::EnsureDisplay(reason)) GTEST_SKIP() << "no display: " << reason;
  EXPECT_EQ(ScreenshotSize(""), engine::Vector2(540, 960)) << "a first run's window";
  {
    engine::FilePreferences prefs(Preferences());
    EXPECT_EQ(prefs.GetString(app::WINDOW_SIZE_KEY).value_or(""), "540x960") << "kept";
  }
  Keep("480x720");  // as the player resized it
  EXPECT_EQ(ScreenshotSize(""), engine::Vector2(480, 720));

  int code = -1;
  const std::string output = Run("--fps --frames 150", &code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("\nfps "), std::string::npos) << output;
  EXPECT_NE(output.find(", longest frame "), std::string::npos) << output;
}

}  // namespace

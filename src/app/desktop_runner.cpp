/*
 * Owns the world of a windowed run and drives its main loop. Each turn pumps the window's events,
 * lets ForegroundLoop decide whether and by how much to step, steps the world and sleeps off the
 * rest of the frame. A wanted screenshot is requested before the final step and can keep the loop
 * going after a quit until its result arrives. Afterwards the window size is stored, the game
 * stopped and the exit code chosen.
 */
#include "app/desktop_runner.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/desktop/foreground_loop.h"
#include "app/desktop/frame_rate.h"
#include "app/desktop/window_state.h"
#include "app/game_start.h"
#include "app/services.h"
#include "engine/backends/sdl_gl/desktop.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace app {
namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
}

bool DesktopAvailable(std::string& reason) { return engine::DesktopDisplayAvailable(reason); }

int RunDesktop(const Options& options, const std::function<int()>& headless) {
  auto owned = std::make_unique<engine::World>();
  engine::World& world = *owned;
  InstallServices(world, ServiceConfig::For(options, false));
  engine::DesktopWindow* window = world.Get<engine::DesktopWindow>();
  engine::RenderSystem* render = world.Get<engine::RenderSystem>();
  if (!window || !render) {
    std::fprintf(stderr, "vexmoor: the window could not be opened; running headless\n");
    // The world is destroyed before the fallback runs, since `headless` builds a world of its own.
    owned.reset();
    return headless();
  }
  engine::Log::Info(engine::Log::Cat("window open: ", window->RendererName()));

  StartGame(world, options);

  bool screenshotTaken = false;
  bool screenshotSaved = false;
  render->OnScreenshot.Subscribe([&](const std::string&, bool ok) {
    // Set even when saving failed, so a failed picture does not hold up the quit; only the exit
    // code tells the difference.
    screenshotTaken = true;
    screenshotSaved = ok;
  });
  const bool wantsScreenshot = !options.screenshot.empty();

  std::vector<engine::WindowNotice> notices;
  FrameRate rate;
  // A run of a set number of frames (tests, screenshots, benchmarks) plays on when another window
  // takes the focus, so that it always ends.
  ForegroundLoop loop(world, window->Seconds(), kFrameSeconds);
  loop.SetPausesInBackground(!options.frames);
  for (long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    // Taken before the events are pumped, so the sleep at the end accounts for the whole turn's
    // work.
    const double start = window->Seconds();
    notices.clear();
    window->PumpEvents(notices);
    for (engine::WindowNotice n : notices) {
      if (n == engine::WindowNotice::Quit)
        world.RequestQuit();
      else
        loop.Notice(n);
    }
    float delta = 0;
    // A requested quit goes past the pause: NextFrame is not asked, delta stays 0, and a last step
    // for the screenshot can run without the focus.
    if (!world.QuitRequested() && !loop.NextFrame(start, delta)) {
      // In the background: no frame, and none counted; the window is looked at a few times a
      // second for the player's return.
      --frame;
      window->Sleep(0.05);
      continue;
    }
    // With --frames 3 the last frame is number 2; without a limit it is whichever one finds the
    // quit requested.
    const bool lastFrame = options.frames ? frame + 1 == *options.frames : world.QuitRequested();
    if (wantsScreenshot && lastFrame && !screenshotTaken)
      render->RequestScreenshot(options.screenshot);
    // A quit ends the loop here unless this last frame still owes a screenshot; then one more step
    // is made.
    if (world.QuitRequested() && !(wantsScreenshot && lastFrame && !screenshotTaken)) break;
    world.Step(delta);
    if (options.fps && rate.Add(delta)) PrintFrameRate(rate);
    if (world.QuitRequested() && (!wantsScreenshot || screenshotTaken)) break;
    const double spent = window->Seconds() - start;
    // A turn that took 10 ms sleeps about 6.7 ms; one longer than a frame does not sleep.
    if (spent < kFrameSeconds) window->Sleep(kFrameSeconds - spent);
  }
  // Has to come before StopGame, which writes the preferences to disk.
  KeepWindowState(world);
  StopGame(world);
  const engine::Time& time = world.GetTime();
  std::printf("vexmoor: %lld frames, %.3f s\n", static_cast<long long>(time.FrameCount()),
              time.UnscaledTime());
  if (wantsScreenshot && !screenshotSaved) {
    std::fprintf(stderr, "vexmoor: no screenshot was saved to %s\n", options.screenshot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app

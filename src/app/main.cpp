// The vexmoor executable: reads the flags, picks the backends and runs the main loop.

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/desktop/frame_rate.h"
#include "app/desktop_runner.h"
#include "app/game_start.h"
#include "app/options.h"
#include "app/services.h"
#include "engine/core/engine.h"

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

int RunHeadless(const app::Options& options) {
  engine::World world;
  app::InstallServices(world, app::ServiceConfig::For(options, true));
  if (!options.screenshot.empty())
    std::fprintf(stderr, "vexmoor: --screenshot needs a window; no picture is saved headless\n");
  // The bot prints its own progress lines (and the errors among the log's) instead of the log.
  std::unique_ptr<app::autoplay::Autoplay> bot;
  if (options.autoplay) {
    engine::Log::SetConsoleEnabled(false);
    bot = std::make_unique<app::autoplay::Autoplay>(world, stdout, options.levels);
  }
  app::StartGame(world, options);

  // Without a limit a plain headless run stops after 10 s of game time; the bot gets 10 minutes,
  // since it stops by itself where the game is not built yet, and 10 more for every level it is
  // to play (one takes about two).
  const long botFrames = 36000 + 36000L * options.levels;
  const long frames = options.frames.value_or(options.autoplay ? botFrames : 600);
  app::FrameRate rate;
  auto last = std::chrono::steady_clock::now();
  for (long i = 0; i < frames && !world.QuitRequested(); ++i) {
    if (bot) {
      bot->BeforeFrame();
      if (bot->Finished()) break;
    }
    world.Step(kHeadlessFrameTime);
    // Headless, frames run as fast as they can: the rate is the real one, not the simulated 60.
    const auto now = std::chrono::steady_clock::now();
    if (options.fps && rate.Add(std::chrono::duration<double>(now - last).count()))
      app::PrintFrameRate(rate);
    last = now;
  }
  if (bot && !bot->Finished()) bot->ReportFrameLimit();
  app::StopGame(world);
  if (bot) {
    bot->Flush();
    bot.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  const engine::Time& time = world.GetTime();
  std::printf(
      "vexmoor headless: %lld frames, %.3f s simulated, seed %llu, %zu scenes, %zu objects\n",
      static_cast<long long>(time.FrameCount()), time.ScaledTime(),
      static_cast<unsigned long long>(engine::Random::Seed()), world.LoadedScenes().size(),
      engine::ObjectTable::LiveCount());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "vexmoor: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  std::uint64_t seed =
      options->seedGiven ? options->seed : static_cast<std::uint64_t>(std::random_device{}());
  engine::Random::InitState(seed);

  if (options->headless) return RunHeadless(*options);
  if (options->autoplay) {
    std::fprintf(stderr, "vexmoor: the bot plays through the scripted input: running headless\n");
    return RunHeadless(*options);
  }

  std::string reason;
  if (!app::DesktopAvailable(reason)) {
    std::fprintf(stderr, "vexmoor: no display to open a window on (%s); running headless\n",
                 reason.c_str());
    return RunHeadless(*options);
  }
  return app::RunDesktop(*options, [&] { return RunHeadless(*options); });
}

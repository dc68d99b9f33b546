#pragma once
// The bot of `vexmoor --headless --autoplay`: it plays the game through the scripted input, the
// same way a player's taps arrive, and prints what happens as readable progress lines: scene
// changes, the splash, the laboratory's monitor and tutorial, monsters summoned, the city levels
// (their start, waves, gold stickmen, the extra-time offer and the result), reminders and every
// save with what it changed. It stops when the game goes on to a scene that is not built
// yet or arrives in one the bot has no driver for, when a scene asks for a step the bot cannot
// make, and after the number of levels it was given; the frame limit is the caller's.
//
// Call BeforeFrame before each world step: it reads the scene as it stands after the last frame
// and queues the input of the next one.

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/observed_preferences.h"
#include "app/autoplay/progress_log.h"
#include "app/autoplay/scene_driver.h"
#include "engine/core/event.h"

namespace engine {
class Scene;
class ScriptedInput;
class World;
}  // namespace engine

namespace app::autoplay {

class Autoplay {
 public:
  // Seconds the bot keeps watching after the game has asked for a missing scene and the scene
  // in front of it has let the player go.
  static constexpr float LINGER_SECONDS = 1.0f;

  // Needs the world's scripted input (a headless world); returns without one, Finished().
  // With a positive `levels` it stops once that many city levels have been played to their end
  // and left (back in the laboratory).
  Autoplay(engine::World& world, std::FILE* out, int levels = 0);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void BeforeFrame();
  bool Finished() const { return finished_; }
  int LevelsFinished() const { return levelsFinished_; }
  // Why the bot stopped; empty while it plays.
  const std::string& Outcome() const { return outcome_; }
  // Prints the closing line for a run that ran out of frames.
  void ReportFrameLimit();
  // Reports what happened since the last frame (the save on quitting).
  void Flush();

 private:
  void OnSceneLoaded(engine::Scene& scene);
  void OnWrite(std::string_view key, const std::string& value);
  void ReportSave();
  void TakeLogLines();
  void Stop(std::string outcome);

  engine::World& world_;
  ProgressLog log_;
  engine::ScriptedInput* input_ = nullptr;
  std::unique_ptr<ObservedPreferences> prefs_;
  engine::EventToken writeToken_;
  engine::EventToken sceneToken_;
  int logSink_ = 0;

  std::unique_ptr<SceneDriver> driver_;
  std::string driverScene_;
  std::set<std::string> missingScenes_;
  std::string handedOverTo_;  // where the last scene played sent the game
  double lingerUntil_ = -1;

  // The document as last reported and the newest one written since.
  std::map<std::string, std::string> saved_;
  std::string pendingSave_;
  int savesSinceReport_ = 0;

  std::mutex linesMutex_;
  std::vector<std::pair<bool, std::string>> lines_;  // (is error, text), from the log sink

  int levelLimit_ = 0;
  int levelsFinished_ = 0;

  bool finished_ = false;
  std::string outcome_;
};

}  // namespace app::autoplay

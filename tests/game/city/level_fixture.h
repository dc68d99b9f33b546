#pragma once
// A city level's rules in a test world: the level manager with the real countdown and progress
// bar, the percent elements the level counts, and stand-ins for the actors it ends the level
// through (the win and fail sequences, the extra-time offer and the SWAT spawner) that record what
// they were asked. Rewarded adverts come from a fake source the test makes ready.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "engine/animation/animator.h"
#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/city/level/level_actors.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/core/save/save_manager.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/save_keys.h"
#include "game/ui/progress_bar.h"

class RecordingSequence : public Game::LevelEndSequence {
 public:
  void Show() override { ++shows; }
  int shows = 0;
};

class RecordingOffer : public Game::TimeOutOffer {
 public:
  void Show(int percent, std::function<void()> onSucces, std::function<void()> onFailed) override {
    percents.push_back(percent);
    accept = std::move(onSucces);
    decline = std::move(onFailed);
  }
  bool Shown() const { return static_cast<bool>(accept); }
  void Accept() { std::exchange(accept, nullptr)(); }
  void Decline() { std::exchange(decline, nullptr)(); }

  std::vector<int> percents;
  std::function<void()> accept, decline;
};

class RecordingSwat : public Game::WaveSpawner {
 public:
  void StopSpawning() override { stopped = true; }
  bool stopped = false;
};

class LevelFixture : public ::testing::Test {
 protected:
  using LevelManager = Game::LevelManager;
  using ProgressBar = UI::ProgressBar;
  using SaveManager = Core::Tools::Saves::SaveManager;

  // Frames of a quarter second: 49 s of countdown are 196 frames, and every remaining time they
  // reach is exact.
  static constexpr float kFrame = 0.25f;

  LevelFixture() {
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(w, engine::EngineServicesConfig::Headless({}, &prefs));
    engine::StaticReset::ResetAll();
    scenes = w.Get<engine::SceneManager>();
    scenes->Register(LevelManager::LABARATORY_SCENE,
                     [](engine::Scene& s) { s.CreateObject("in Labaratory"); });
    SaveManager::Load();
    Core::Services::RewardedAdService::SetProvider(&ads);
  }

  ~LevelFixture() override { engine::StaticReset::ResetAll(); }

  // The level's objects, alive and first run, with `elements` percent elements registered and the
  // countdown started the way the start overlay starts it.
  void Open(int level, int elements, bool startCountdown = true) {
    SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, level);
    engine::GameObject& clock = world.Create("Clock");
    text = &clock.AddComponent<engine::Text>();
    fill = &world.Create("Fill").AddComponent<engine::Image>();
    timer = &clock.AddComponent<Game::Timer>();
    warning = &world.Create("Warning").AddComponent<engine::Animator>(WarningController());
    engine::SetFields(*timer,
                      {{"_timerText", *text}, {"_fillImage", *fill}, {"_animator", *warning}});
    bar = &world.CreateWith<ProgressBar>("ProgressBar");
    manager = &world.CreateWith<LevelManager>("Level");
    engine::SetFields(*manager, {{"_timer", *timer},
                                 {"_progressBar", *bar},
                                 {"_goldStickmensCount", goldStickmens},
                                 {"_swat", world.CreateWith<RecordingSwat>("SWAT")},
                                 {"_timeOut", world.CreateWith<RecordingOffer>("TimeOut")},
                                 {"_winAnim", world.CreateWith<RecordingSequence>("Win")},
                                 {"_failAnim", world.CreateWith<RecordingSequence>("Fail")}});
    for (int i = 0; i < elements; ++i) {
      targets.push_back(&world.Create("Target " + std::to_string(i)));
      ProgressBar::AddElement(*targets.back(), true);
    }
    world.Step(1, kFrame);
    if (startCountdown) timer->StartTimer(timer->StartTime());
  }

  // Destroys the first `count` targets not yet destroyed.
  void Destroy(int count) {
    for (int i = 0; i < count; ++i) ProgressBar::CompleteElement(*targets[destroyed++], true);
  }

  void Run(float seconds) { world.Step(static_cast<int>(seconds / kFrame), kFrame); }
  // Runs until the countdown stops (by reaching zero), at most a minute.
  void RunOutOfTime() {
    for (int i = 0; i < 240 && timer->IsActive(); ++i) world.Step(1, kFrame);
  }

  static std::shared_ptr<const engine::AnimatorController> WarningController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(Game::Timer::IS_TIME_OUT);
    c->AddState("Calm", 1, true);
    return c;
  }

  RecordingOffer& Offer() {
    return *world.GetWorld().Find("TimeOut")->GetComponent<RecordingOffer>();
  }
  RecordingSequence& Win() {
    return *world.GetWorld().Find("Win")->GetComponent<RecordingSequence>();
  }
  RecordingSequence& Fail() {
    return *world.GetWorld().Find("Fail")->GetComponent<RecordingSequence>();
  }
  RecordingSwat& Swat() { return *world.GetWorld().Find("SWAT")->GetComponent<RecordingSwat>(); }

  engine::MemoryPreferences prefs;
  FakeAdProvider ads;
  engine::testing::TestWorld world{"Level_1"};
  engine::SceneManager* scenes = nullptr;
  engine::Text* text = nullptr;
  engine::Image* fill = nullptr;
  engine::Animator* warning = nullptr;
  Game::Timer* timer = nullptr;
  ProgressBar* bar = nullptr;
  LevelManager* manager = nullptr;
  int goldStickmens = 0;  // gold spawn points the level keeps
  std::vector<engine::GameObject*> targets;
  int destroyed = 0;
};

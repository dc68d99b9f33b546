#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"

using engine::Component;
using engine::FrameHooksOf;
using engine::testing::TestWorld;

namespace {

using Log = std::vector<std::string>;

// ---- which hooks a type gets called for ----

struct Idle : Component {
  int value = 0;
};
struct Logger : Component {
  Log* log = nullptr;
  std::string name;
  void Update() override { log->push_back(name); }
};
struct InheritedLogger : Logger {};  // its Update is Logger's
struct PrivateLate : Component {
 private:
  void LateUpdate() override {}
};
struct OtherUpdate : Component {
  void Update(int) {}  // hides the hook without overriding it
};

static_assert(!FrameHooksOf<Idle>().fixedUpdate && !FrameHooksOf<Idle>().update &&
              !FrameHooksOf<Idle>().lateUpdate);
static_assert(FrameHooksOf<Logger>().update && !FrameHooksOf<Logger>().lateUpdate);
static_assert(FrameHooksOf<InheritedLogger>().update, "an override in a base class counts");
static_assert(FrameHooksOf<PrivateLate>().lateUpdate, "a hook we cannot see is kept");
static_assert(FrameHooksOf<OtherUpdate>().update, "a look-alike is kept rather than guessed at");

// Changes the other components from its Update, one step of the script per frame.
struct Script : Component {
  std::function<void(int)> step;
  int frame = 0;
  void Update() override { step(frame++); }
};

template <class T>
T& MakeLogger(TestWorld& w, Log& log, std::string name) {
  auto& logger = w.CreateWith<T>(name);
  logger.log = &log;
  logger.name = std::move(name);
  return logger;
}

TEST(FrameHooks, UpdatesKeepTheOrderOfAdditionWhileComponentsComeAndGo) {
  Log log;
  TestWorld w;
  auto& script = w.CreateWith<Script>("script");
  auto& b = MakeLogger<Logger>(w, log, "b");
  w.Create("idle").AddComponent<Idle>();
  auto& c = MakeLogger<InheritedLogger>(w, log, "c");
  MakeLogger<Logger>(w, log, "d");
  script.step = [&](int frame) {
    log.push_back("|");
    if (frame == 0) {
      engine::Destroy(b.GetGameObject());  // still updates this frame
      c.SetEnabled(false);
    }
    if (frame == 1) {
      c.SetEnabled(true);  // back in its old place, at once
      MakeLogger<Logger>(w, log, "e");
    }
  };
  w.Step(3);
  Log expected{"|", "b", "d", "|", "c", "d", "|", "c", "d", "e"};
  EXPECT_EQ(log, expected);
}

TEST(FrameHooks, ManyLeavingInOneFrameKeepTheOrderOfTheRest) {
  Log log;
  TestWorld w;
  auto& script = w.CreateWith<Script>("script");
  std::vector<Logger*> loggers;
  for (int i = 0; i < 200; ++i) loggers.push_back(&MakeLogger<Logger>(w, log, std::to_string(i)));
  script.step = [&](int frame) {
    // Enough leave at once for the lists to close their gaps at the end of the frame; then the
    // rest must be found in their new places when they leave in turn.
    if (frame == 0)
      for (int i = 0; i < 200; i += 2) engine::Destroy(*loggers[i]);
    if (frame == 1)
      for (int i = 1; i < 200; i += 4) engine::Destroy(*loggers[i]);
  };
  w.Step(2);
  log.clear();
  w.Step();
  Log expected;
  for (int i = 3; i < 200; i += 4) expected.push_back(std::to_string(i));
  EXPECT_EQ(log, expected);
}

// ---- the phases of a frame ----

struct PhaseRecorder : engine::Subsystem {
  explicit PhaseRecorder(Log& log) : log(log) {}
  void OnInput(engine::World&) override { log.push_back("input"); }
  void OnFixedStep(engine::World&, float) override { log.push_back("physics"); }
  void OnSimulate(engine::World&) override { log.push_back("simulation"); }
  void OnTweens(engine::World&) override { log.push_back("tweens"); }
  void OnLateFrame(engine::World&) override { log.push_back("late frame"); }
  void OnRender(engine::World&) override { log.push_back("render"); }
  Log& log;
};

struct EveryHook : Component {
  Log* log = nullptr;
  engine::Component* victim = nullptr;
  void Start() override {
    log->push_back("Start");
    StartRoutine(EachFixedStep());
    StartRoutine(EachFrame());
  }
  void FixedUpdate() override { log->push_back("FixedUpdate"); }
  void Update() override {
    log->push_back("Update");
    if (victim) engine::Destroy(*victim);
    victim = nullptr;
  }
  void LateUpdate() override { log->push_back("LateUpdate"); }
  engine::Routine EachFixedStep() {
    for (;;) {
      co_await engine::WaitForFixedUpdate{};
      log->push_back("fixed routine");
    }
  }
  engine::Routine EachFrame() {
    for (;;) {
      co_await engine::NextFrame{};
      log->push_back("routine");
    }
  }
};

struct Doomed : Component {
  Log* log = nullptr;
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(FramePhases, RunInTheirDeclaredOrder) {
  Log log;
  TestWorld w;
  w.GetWorld().AddSubsystem<PhaseRecorder>(log);
  auto& hooks = w.CreateWith<EveryHook>("hooks");
  hooks.log = &log;
  w.Step();
  log.clear();
  auto& doomed = w.CreateWith<Doomed>("doomed");
  doomed.log = &log;
  hooks.victim = &doomed;
  w.Step(1, 2 * TestWorld::kDefaultFrameTime);  // two fixed steps
  Log expected{"input",   "FixedUpdate",   "physics",   "fixed routine", "FixedUpdate",
               "physics", "fixed routine", "Update",    "routine",       "simulation",
               "tweens",  "LateUpdate",    "OnDestroy", "late frame",    "render"};
  EXPECT_EQ(log, expected);
}

}  // namespace

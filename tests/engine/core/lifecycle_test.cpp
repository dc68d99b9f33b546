#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

using engine::Component;
using engine::GameObject;
using engine::testing::TestWorld;

namespace {

// Records every lifecycle call as "<name>:<call>".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    if (logUpdates_) Add("Update");
  }
  void LateUpdate() override {
    if (logUpdates_) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  bool logUpdates_ = true;

 private:
  void Add(const char* what) { log_->push_back(name_ + ":" + what); }
  std::vector<std::string>* log_;
  std::string name_;
};

using Log = std::vector<std::string>;

struct LifecycleCase {
  const char* title;
  void (*act)(TestWorld&, Log&);
  Log expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsArriveInOrder) {
  Log log;  // before the world: its teardown still reports to the recorders
  TestWorld world;
  GetParam().act(world, log);
  EXPECT_EQ(log, GetParam().expected) << GetParam().title;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"created active in a live scene, then one frame",
                      [](TestWorld& w, Log& log) {
                        w.Create("a").AddComponent<Recorder>(&log, "a");
                        w.Step();
                      },
                      {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
        LifecycleCase{"created disabled: Awake only, Start waits for enabling",
                      [](TestWorld& w, Log& log) {
                        auto& obj = w.Create("a");
                        obj.SetActive(false);
                        auto& r = obj.AddComponent<Recorder>(&log, "a");
                        r.logUpdates_ = false;
                        w.Step();
                        log.push_back("--");
                        obj.SetActive(true);
                        w.Step();
                      },
                      {"--", "a:Awake", "a:OnEnable", "a:Start"}},
        LifecycleCase{"disabled component on an active object wakes but does not start",
                      [](TestWorld& w, Log& log) {
                        auto& obj = w.Create("a");
                        auto& r = obj.AddComponent<Recorder>(&log, "a");
                        r.logUpdates_ = false;
                        r.SetEnabled(false);
                        w.Step();
                        log.push_back("--");
                        r.SetEnabled(true);
                        w.Step();
                      },
                      {"a:Awake", "a:OnEnable", "a:OnDisable", "--", "a:OnEnable", "a:Start"}},
        LifecycleCase{"children follow their parent's activity, parent first",
                      [](TestWorld& w, Log& log) {
                        auto& parent = w.Create("p");
                        auto& child = w.Create("c", &parent.GetTransform());
                        parent.AddComponent<Recorder>(&log, "p").logUpdates_ = false;
                        child.AddComponent<Recorder>(&log, "c").logUpdates_ = false;
                        w.Step();
                        log.clear();
                        parent.SetActive(false);
                        parent.SetActive(true);
                      },
                      {"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}},
        LifecycleCase{"destroy waits for the end of the frame and runs OnDisable then OnDestroy",
                      [](TestWorld& w, Log& log) {
                        auto& obj = w.Create("a");
                        obj.AddComponent<Recorder>(&log, "a");
                        w.Step();
                        log.clear();
                        struct Killer : Component {
                          GameObject* victim;
                          Log* log;
                          void Update() override {
                            if (!victim) return;
                            engine::Destroy(*victim);
                            log->push_back("destroy called");
                            victim = nullptr;
                          }
                        };
                        auto& k = w.Create("k").AddComponent<Killer>();
                        k.victim = &obj;
                        k.log = &log;
                        w.Step();
                      },
                      {"a:Update", "destroy called", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
        LifecycleCase{"a scene built before it is live wakes every object before any Start",
                      [](TestWorld& w, Log& log) {
                        auto& scene = w.GetWorld().CreateScene("Later");
                        auto& a = scene.CreateObject("a");
                        a.AddComponent<Recorder>(&log, "a").logUpdates_ = false;
                        auto& b = scene.CreateObject("b");
                        b.AddComponent<Recorder>(&log, "b").logUpdates_ = false;
                        w.Step();
                        log.push_back("--");
                        w.GetWorld().OnSceneActivated.Subscribe(
                            [&log](engine::Scene&) { log.push_back("activated"); });
                        scene.Activate();
                        w.Step();
                      },
                      {"--", "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "activated",
                       "a:Start", "b:Start"}},
        LifecycleCase{"an object destroyed while its scene comes alive never does, and is gone "
                      "once the scene is live",
                      [](TestWorld& w, Log& log) {
                        struct Killer : Component {
                          GameObject* victim = nullptr;
                          Log* log = nullptr;
                          void Awake() override {
                            engine::Destroy(*victim);
                            log->push_back("destroy called");
                          }
                        };
                        auto& scene = w.GetWorld().CreateScene("Later");
                        auto& a = scene.CreateObject("a");
                        auto& b = scene.CreateObject("b");
                        b.AddComponent<Recorder>(&log, "b").logUpdates_ = false;
                        auto& k = a.AddComponent<Killer>();
                        k.victim = &b;
                        k.log = &log;
                        w.GetWorld().OnSceneActivated.Subscribe([&log, &scene](engine::Scene&) {
                          log.push_back(scene.Find("b") ? "b still there" : "activated");
                        });
                        scene.Activate();
                        w.Step();
                      },
                      {"destroy called", "activated"}},
        LifecycleCase{"a child destroyed while its parent is switched on never comes alive, and "
                      "is gone when the switch returns",
                      [](TestWorld& w, Log& log) {
                        struct Killer : Component {
                          GameObject* victim = nullptr;
                          Log* log = nullptr;
                          void OnEnable() override {
                            engine::Destroy(*victim);
                            log->push_back("destroy called");
                          }
                        };
                        auto& parent = w.Create("parent");
                        parent.SetActive(false);
                        auto& first = w.GetWorld().ActiveScene()->CreateObject(
                            "first", &parent.GetTransform());
                        auto& second = w.GetWorld().ActiveScene()->CreateObject(
                            "second", &parent.GetTransform());
                        second.AddComponent<Recorder>(&log, "second").logUpdates_ = false;
                        auto& k = first.AddComponent<Killer>();
                        k.victim = &second;
                        k.log = &log;
                        parent.SetActive(true);
                        log.push_back(parent.GetTransform().ChildCount() == 1 ? "gone"
                                                                              : "still there");
                      },
                      {"destroy called", "gone"}}));

TEST(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
  Log log;
  TestWorld w;
  struct Spawner : Component {
    Log* log;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      log->push_back("spawned");
      GetScene()->CreateObject("late").AddComponent<Recorder>(log, "late");
    }
  };
  w.Create("s").AddComponent<Spawner>().log = &log;
  w.Step(2);
  // Alive at once, first run before LateUpdate of the same frame, no Update in the spawning frame.
  Log expected{"spawned",         "late:Awake",  "late:OnEnable",  "late:Start",
               "late:LateUpdate", "late:Update", "late:LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST(Lifecycle, HandlesReadEmptyOnceDestroyed) {
  Log log;
  TestWorld w;
  auto& obj = w.Create("a");
  auto& child = w.Create("child", &obj.GetTransform());
  auto& r = child.AddComponent<Recorder>(&log, "c");
  engine::Handle<GameObject> objHandle(obj);
  engine::Handle<Recorder> compHandle(r);

  struct Killer : Component {
    engine::Handle<GameObject> victim;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      engine::Destroy(*victim);
      sawAliveAfterDestroy = static_cast<bool>(victim);
    }
  };
  auto& killer = w.Create("k").AddComponent<Killer>();
  killer.victim = objHandle;
  w.Step();
  EXPECT_TRUE(killer.sawAliveAfterDestroy) << "destruction is deferred to the end of the frame";
  EXPECT_FALSE(objHandle);
  EXPECT_FALSE(compHandle) << "components die with their object";
  EXPECT_EQ(w.GetScene().Find("child"), nullptr);

  // A component destroyed on its own leaves the object alive.
  auto& other = w.Create("b");
  auto& rec = other.AddComponent<Recorder>(&log, "b");
  engine::Handle<Recorder> recHandle(rec);
  engine::Destroy(rec);  // outside a frame: at once
  EXPECT_FALSE(recHandle);
  EXPECT_EQ(other.GetComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, PersistentObjectsSurviveSceneUnload) {
  TestWorld w;
  auto& keep = w.Create("keep");
  auto& drop = w.Create("drop");
  w.GetWorld().DontDestroyOnLoad(keep);
  engine::Handle<GameObject> keepHandle(keep), dropHandle(drop);
  w.GetWorld().UnloadScene(w.GetScene());
  EXPECT_TRUE(keepHandle);
  EXPECT_FALSE(dropHandle);
  EXPECT_EQ(&keepHandle->GetScene(), &w.GetWorld().PersistentScene());
}

}  // namespace

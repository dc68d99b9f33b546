/*
 * Checks how SceneManager builds, activates, replaces and unloads scenes in a TestWorld that is
 * stepped frame by frame. The fixture registers four scenes whose builders count their builds and
 * whose objects count their Awake calls, so a test can tell a scene that is merely built from one
 * that is alive. Asynchronous loads are requested first and then judged through their
 * AsyncOperation after a number of steps.
 */
#include "engine/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/testing/test_world.h"

using namespace engine;

namespace {

struct Marker : Component {
  int* awakened;
  explicit Marker(int* a) : awakened(a) {}
  void Awake() override { ++*awakened; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() : manager(world.GetWorld().AddSubsystem<SceneManager>(world.GetWorld())) {
    // Init must stay first, since the tests expect to find it at build index 0.
    for (const char* name : {"Init", "Splash", "Labaratory", "Level_1"}) {
      // The builder can run in a later frame, so it holds name by value; the pointer stays good
      // because it points to a string literal.
      manager.Register(name, [this, name](Scene& scene) {
        ++built[name];
        scene.CreateObject(std::string("[") + name + "]").AddComponent<Marker>(&awakened);
      });
    }
  }
  // Declared before manager because members are initialised in this order and manager is made from
  // the world.
  engine::testing::TestWorld world;
  SceneManager& manager;
  std::map<std::string, int> built;
  int awakened = 0;
};

TEST_F(SceneManagerTest, HeldBackLoadIsBuiltButNotAliveUntilAllowed) {
  Scene* init = manager.LoadNow("Init");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(manager.ActiveSceneBuildIndex(), 0);
  EXPECT_EQ(awakened, 1);

  AsyncOperation op = manager.LoadAsync("Labaratory", LoadSceneMode::Additive, -100, false);
  world.Step(5);
  EXPECT_TRUE(op.IsBuilt());
  EXPECT_FALSE(op.IsDone());
  // Progress rests at 0.9 while a built scene waits for permission to activate.
  EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
  EXPECT_EQ(built["Labaratory"], 1);
  EXPECT_EQ(awakened, 1) << "nothing of a held-back scene comes alive";
  EXPECT_EQ(world.GetWorld().Find("[Labaratory]"), nullptr);

  op.SetAllowSceneActivation(true);
  world.Step();
  EXPECT_TRUE(op.IsDone());
  EXPECT_EQ(awakened, 2);
  EXPECT_NE(world.GetWorld().Find("[Labaratory]"), nullptr);
  EXPECT_EQ(manager.ActiveScene(), init) << "an additive load leaves the active scene";

  manager.UnloadAsync(*init);
  world.Step();
  EXPECT_EQ(manager.ActiveScene()->Name(), "Labaratory");
  EXPECT_EQ(world.GetWorld().Find("[Init]"), nullptr);
}

TEST_F(SceneManagerTest, ReplacingLoadAbandonsThePendingPreload) {
  manager.LoadNow("Level_1");
  AsyncOperation preload = manager.LoadAsync("Labaratory", LoadSceneMode::Additive, -100, false);
  world.Step();
  ASSERT_TRUE(preload.IsBuilt());
  AsyncOperation reload = manager.LoadAsync(manager.ActiveSceneBuildIndex(), LoadSceneMode::Single);
  world.Step(2);
  EXPECT_TRUE(reload.IsDone());
  EXPECT_FALSE(reload.Failed());
  EXPECT_TRUE(preload.Failed()) << "abandoned, never activated";
  ASSERT_EQ(world.GetWorld().LoadedScenes().size(), 1u);
  EXPECT_EQ(manager.ActiveScene()->Name(), "Level_1");
  EXPECT_EQ(built["Level_1"], 2);
  // Permission that comes after the load was abandoned must not bring the scene to life.
  preload.SetAllowSceneActivation(true);
  world.Step();
  EXPECT_EQ(world.GetWorld().Find("[Labaratory]"), nullptr);
}

TEST_F(SceneManagerTest, HigherPriorityIsBuiltFirst) {
  manager.LoadNow("Init");
  AsyncOperation low = manager.LoadAsync("Splash", LoadSceneMode::Additive, -100, false);
  AsyncOperation high = manager.LoadAsync("Level_1", LoadSceneMode::Additive, 10, false);
  // One frame builds one of the two waiting scenes, so priority 10 goes ahead of -100 although it
  // was asked for second.
  world.Step();
  EXPECT_TRUE(high.IsBuilt());
  EXPECT_FALSE(low.IsBuilt());
  world.Step();
  EXPECT_TRUE(low.IsBuilt());
}

TEST_F(SceneManagerTest, UnknownNamesAreRefusedAndTheCallerStays) {
  Scene* init = manager.LoadNow("Init");
  EXPECT_EQ(manager.LoadNow("Level_99"), nullptr);
  AsyncOperation op = manager.LoadAsync("Level_99");
  EXPECT_TRUE(op.Failed());
  EXPECT_TRUE(op.IsDone());
  EXPECT_TRUE(manager.LoadAsync(42).Failed());
  world.Step(2);
  EXPECT_EQ(manager.ActiveScene(), init);
  EXPECT_TRUE(world.Log().ContainsError("Level_99"));
}

}  // namespace

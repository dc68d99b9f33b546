/*
 * Drives the two scene loaders through a simulated world, frame by frame, and checks which scene
 * is active, what it holds and when the loading screen covers the change. CustomSceneLoader splits
 * a load in two: StartPreloading prepares a scene behind the current one, and ActivateScene swaps
 * it in under a curtain. SceneLoader does it in one call and announces its steps through events.
 * Both are static, so the shared fixture resets them before and after each test; times are sums of
 * frame steps, not wall-clock time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas_group.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/scenes/loading_screen.h"
#include "game/core/scenes/scene_loader.h"
#include "scenes/content.h"
#include "scenes/prefabs/loading_screen_prefab.h"

using namespace Core::SceneManagement;
using Core::Tools::Saves::SaveManager;
namespace eng = engine;

namespace {

// A world with the services the loaders use and a small scene list: "Init", "Labaratory",
// "Level_1", "Level_TD", each holding one object named after the scene.
class LoadersTest : public ::testing::Test {
 protected:
  // Order matters: old static state goes first, the services must be installed before their
  // pointers are fetched, and the prefabs need the resources service.
  LoadersTest() {
    eng::StaticReset::ResetAll();
    eng::World& w = world.GetWorld();
    eng::InstallEngineServices(w, eng::EngineServicesConfig::Headless({}, &prefs));
    resources = w.Get<eng::Resources>();
    scenes = w.Get<eng::SceneManager>();
    Scenes::RegisterPrefabs(*resources);
    // The marker object lets Present tell whether a scene's content exists, whichever scene is
    // active. The lambda copies name, a pointer to a string literal, so it stays valid after the
    // loop.
    for (const char* name : {"Init", "Labaratory", "Level_1", "Level_TD"})
      scenes->Register(name, [name](eng::Scene& s) { s.CreateObject(std::string("in ") + name); });
    Core::Settings::CoreSettingsData settings;
    settings.firstScene = "Labaratory";
    settings.mainLoadingScreen = Scenes::LOADING_SCREEN_PREFAB;
    Core::Settings::CoreSettings::SetData(settings);
  }
  // This body runs before the members are destroyed, so the statics are reset while world and
  // prefs still exist.
  ~LoadersTest() override { eng::StaticReset::ResetAll(); }

  std::string Active() { return scenes->ActiveScene() ? scenes->ActiveScene()->Name() : ""; }
  bool Present(const std::string& sceneName) {
    return world.GetWorld().Find("in " + sceneName) != nullptr;
  }
  // Steps frames until pred holds; returns the seconds it took, or nullopt after `limit`.
  template <class Pred>
  std::optional<float> StepUntil(Pred pred, float limit = 10.0f) {
    // The condition is tested before the first step, so one that already holds gives 0. The limit
    // keeps a stuck load from hanging the test.
    float t = 0;
    while (!pred()) {
      if (t > limit) return std::nullopt;
      world.Step();
      t += eng::testing::TestWorld::kDefaultFrameTime;
    }
    return t;
  }

  eng::MemoryPreferences prefs;
  eng::testing::TestWorld world;
  eng::Resources* resources = nullptr;
  eng::SceneManager* scenes = nullptr;
};

class CustomLoaderTest : public LoadersTest {
 protected:
  CustomLoaderTest() {
    // The loader needs a current scene to preload behind, so one is made active first.
    scenes->LoadNow("Level_1");
    SaveManager::Init();
    CustomSceneLoader::Init();
  }
};

TEST_F(CustomLoaderTest, FirstPreloadRequestWins) {
  CustomSceneLoader::StartPreloading("Level_TD");
  CustomSceneLoader::StartPreloading("Labaratory");
  world.Step(3);
  EXPECT_EQ(Active(), "Level_1") << "a preload stays behind the current scene";
  // Even after three frames the preloaded scene has created no objects; its content appears with
  // the swap.
  EXPECT_FALSE(Present("Level_TD"));
  CustomSceneLoader::ActivateScene();
  ASSERT_TRUE(StepUntil([&] { return !CustomSceneLoader::IsSwapping(); }));
  EXPECT_EQ(Active(), "Level_TD");
  EXPECT_FALSE(Present("Level_1"));
  EXPECT_FALSE(Present("Labaratory"));
}

TEST_F(CustomLoaderTest, CurtainCoversTheSwapWithTheDocumentedTimings) {
  CustomSceneLoader::StartPreloading("Labaratory");
  world.Step(2);
  LoadingScreen* screen = CustomSceneLoader::GetLoadingScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "inactive between uses";

  // Expected course from here: the screen fades to opacity 1 by 0.35 s, the main panel is switched
  // on under it, and opacity is back to 0 at 0.7 s. The checks fall at 0.35 s and 0.35 + 0.37 =
  // 0.72 s. Activation follows 0.2 s later, at 0.9 s or after.
  const double start = world.GetTime().UnscaledTime();
  CustomSceneLoader::ActivateScene();
  CustomSceneLoader::ActivateScene();  // a second request during the swap is ignored
  world.StepSeconds(0.35f);
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
  EXPECT_NEAR(screen->Opacity(), 1.0f, 0.05f) << "covered after the first fade";
  world.StepSeconds(0.37f);
  EXPECT_TRUE(screen->MainPanel()->ActiveSelf());
  EXPECT_NEAR(screen->Opacity(), 0.0f, 0.05f) << "the picture is fully shown 0.7 s in";
  EXPECT_EQ(Active(), "Level_1");

  ASSERT_TRUE(StepUntil([&] { return Present("Labaratory"); }));
  EXPECT_GE(world.GetTime().UnscaledTime() - start, 0.9)
      << "activation waits for the curtain and 0.2 s more";
  // The old scene is released, then 0.2 s later the closing fade runs for 0.7 s.
  auto closed = StepUntil([&] { return !screen->GetGameObject().ActiveSelf(); });
  ASSERT_TRUE(closed);
  // 0.2 s of waiting plus 0.7 s of fading, counted from the first frame that holds the new scene's
  // object.
  EXPECT_NEAR(*closed, 0.9f, 0.1f);
  EXPECT_EQ(Active(), "Labaratory");
  EXPECT_FALSE(screen->MainPanel()->ActiveSelf());
  EXPECT_FALSE(CustomSceneLoader::IsLoading());
}

TEST_F(CustomLoaderTest, ReloadAbandonsThePendingPreloadAndRootsSurvive) {
  // Taken before the reload and tested after it, so a root that was destroyed and made anew would
  // not pass.
  eng::Handle<eng::GameObject> root(world.GetWorld().Find(CustomSceneLoader::ROOT_NAME));
  ASSERT_TRUE(root);
  CustomSceneLoader::StartPreloading("Labaratory");
  world.Step(2);
  CustomSceneLoader::ReloadCurrentScene();
  ASSERT_TRUE(StepUntil([&] { return !CustomSceneLoader::IsSwapping(); }));
  EXPECT_EQ(Active(), "Level_1");
  EXPECT_FALSE(CustomSceneLoader::IsLoading());
  CustomSceneLoader::ActivateScene();  // nothing pending any more
  world.StepSeconds(2.0f);
  EXPECT_EQ(Active(), "Level_1");
  EXPECT_FALSE(Present("Labaratory"));
  EXPECT_TRUE(root) << "the loader's root survives the reload";
  // The reloaded level preloads again and swaps normally.
  CustomSceneLoader::StartPreloading("Labaratory");
  // No frame runs between the two calls, so activation has to wait for a preload that has only
  // just been asked for.
  CustomSceneLoader::ActivateScene();
  ASSERT_TRUE(StepUntil([&] { return !CustomSceneLoader::IsSwapping(); }));
  EXPECT_EQ(Active(), "Labaratory");
}

TEST_F(CustomLoaderTest, RequestsWithoutAPreloadDoNothing) {
  CustomSceneLoader::ActivateScene();
  CustomSceneLoader::ReloadCurrentScene();
  CustomSceneLoader::StartPreloading("Level_99");  // unknown: refused, nothing left pending
  EXPECT_FALSE(CustomSceneLoader::IsLoading());
  world.StepSeconds(1.0f);
  EXPECT_EQ(Active(), "Level_1");
  // The first request wins, so had the refused "Level_99" stayed pending, this one would be
  // ignored.
  CustomSceneLoader::StartPreloading("Labaratory");
  EXPECT_TRUE(CustomSceneLoader::IsLoading());
}

class SceneLoaderTest : public LoadersTest {
 protected:
  // SceneLoader::Init is left to the tests because it starts a load at once, and handlers have to
  // be subscribed before that.
  SceneLoaderTest() {
    scenes->LoadNow("Init");
    SaveManager::Init();
  }
};

TEST_F(SceneLoaderTest, BootLoadsTheFirstSceneBehindTheLoadingScreen) {
  std::vector<std::string> events;
  float visibleAt = -1, hiddenAt = -1, activeAt = -1, t = 0;
  // One handler fills both times: true means the screen came up, false that it went away. The time
  // recorded is the one before the current frame, while activeAt is read after it, so the
  // differences can be a frame off and the checks allow for that.
  SceneLoader::OnFadeScreenVisibleChanged.Subscribe(
      [&](bool v) { (v ? visibleAt : hiddenAt) = t; });
  SceneLoader::OnLoadedComplete.Subscribe(
      [&](std::string from, std::string to) { events.push_back(from + "->" + to); });
  SceneLoader::Init();
  EXPECT_TRUE(SceneLoader::IsSceneLoading());
  eng::Handle<eng::GameObject> root(world.GetWorld().Find(SceneLoader::ROOT_NAME));
  while (SceneLoader::IsSceneLoading() && t < 10) {
    world.Step();
    t += eng::testing::TestWorld::kDefaultFrameTime;
    if (activeAt < 0 && Active() == "Labaratory") activeAt = t;
  }
  EXPECT_FALSE(SceneLoader::IsSceneLoading());
  EXPECT_EQ(SceneLoader::CurrentScene(), "Labaratory");
  EXPECT_EQ(events, std::vector<std::string>{"Init->Labaratory"});
  // The whole course is about 0.5 s to cover, at least 2 s with the picture up, then 0.5 s to
  // uncover, so roughly 3 s in all.
  EXPECT_NEAR(visibleAt, 0.5f, 0.05f) << "two fades of 0.25 s bring the picture up";
  EXPECT_GE(activeAt - visibleAt, 2.0f) << "the picture stays up the minimum lifetime";
  EXPECT_NEAR(hiddenAt - activeAt, 0.5f, 0.06f) << "and goes behind two more fades";
  EXPECT_EQ(SceneLoader::CurrentLoadingScreen(), nullptr) << "the next load makes a new one";
  EXPECT_TRUE(root);
  EXPECT_TRUE(prefs.HasKey(SaveManager::SAVE_KEY)) << "LoadScene writes the save document";
}

TEST_F(SceneLoaderTest, LoadDuringALoadIsRefused) {
  SceneLoader::Init();  // loads "Labaratory"
  world.Step();
  SceneLoader::LoadScene("Level_1");
  EXPECT_TRUE(world.Log().ContainsError("Scene is already loading"));

  ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsSceneLoading(); }));
  // The refusal above left the same message in the log; without clearing it the later check would
  // pass on the old one.
  world.Log().Clear();
  int starts = 0;
  SceneLoader::OnLoadedStart.Subscribe([&](std::string) {
    ++starts;
    SceneLoader::LoadScene("Level_TD");  // from the handler: refused too
  });
  SceneLoader::LoadScene("Level_1");
  // The handler runs inside LoadScene, when the load already counts as running. If the nested call
  // were accepted, the handler would run again and the count would pass 1.
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(world.Log().ContainsError("Scene is already loading"));
  ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsSceneLoading(); }));
  EXPECT_EQ(Active(), "Level_1");

  SceneLoader::LoadScene("Nowhere");
  EXPECT_FALSE(SceneLoader::IsSceneLoading()) << "an unknown scene leaves the caller where it is";
  EXPECT_TRUE(world.Log().ContainsError("Nowhere"));
}

}  // namespace

#include <gtest/gtest.h>

#include "save_fixture.h"

namespace {

// Records whether the save store was up when the engine woke it and when it first ran it.
class Probe : public engine::Component {
 public:
  void Awake() override {
    storedAtAwake = prefs->HasKey(Core::Tools::Saves::SaveManager::SAVE_KEY);
  }
  void Start() override {
    storedAtStart = prefs->HasKey(Core::Tools::Saves::SaveManager::SAVE_KEY);
  }

  engine::Preferences* prefs = nullptr;
  bool storedAtAwake = true;
  bool storedAtStart = false;
};

using CoreInitializerTest = SaveFixture;

TEST_F(CoreInitializerTest, RunsOnceAfterTheFirstSceneComesAliveAndBeforeItRuns) {
  engine::World& w = world.GetWorld();
  Core::CoreInitializer::Install(w);
  EXPECT_FALSE(Core::CoreInitializer::IsInitialized());

  engine::Scene& splash = w.CreateScene("Splash");
  Probe& probe = splash.CreateObject("Probe").AddComponent<Probe>();
  probe.prefs = &prefs;
  splash.Activate();
  EXPECT_TRUE(Core::CoreInitializer::IsInitialized());
  EXPECT_FALSE(probe.storedAtAwake);
  world.Step();
  EXPECT_TRUE(probe.storedAtStart);
  EXPECT_EQ(w.OnSceneActivated.SubscriberCount(), 0u);

  // A later scene does not start the services again: the document in memory stays.
  SaveManager::SetInt("Gold", 9);
  engine::Scene& laboratory = w.CreateScene("Labaratory");
  laboratory.Activate();
  Core::CoreInitializer::Init();
  EXPECT_EQ(SaveManager::GetInt("Gold", 0), 9);

  // The save triggers were hooked by the start.
  w.OnApplicationFocus.Raise(false);
  EXPECT_NE(Stored().find(R"("value":9)"), std::string::npos);
}

}  // namespace

// A level scene built from a scene file that places "[LevelRules]": the rules come alive with
// their interface, the file's values reach the level manager, and the countdown runs on screen.

#include <gtest/gtest.h>

#include "../ui/interface_fixture.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/text.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

const char* const kLevelFile = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -10], "rotation": [45, 0, 0],
   "components": {"Camera": {}}},
  {"name": "Level", "prefab": "[LevelRules]",
   "components": {"Game::LevelManager": {"_goldStickmensCount": 0}}}
]})";

class LevelSceneTest : public InterfaceFixture {
 protected:
  LevelSceneTest() {
    InstallHeadless();
    scenes = world.GetWorld().Get<engine::SceneManager>();
    // The laboratory the level preloads.
    scenes->Register(Game::LevelManager::LABARATORY_SCENE,
                     [](engine::Scene& scene) { scene.CreateObject("in Labaratory"); });
    auto types = Scenes::MakeSceneComponentTypes();
    scenes->Register("Level_Test", [this, types](engine::Scene& scene) {
      errors = Scenes::BuildSceneFile(scene, kLevelFile, "Scenes/Level_Test.json", *types);
    });
  }

  engine::SceneManager* scenes = nullptr;
  int errors = -1;
};

TEST_F(LevelSceneTest, TheFilesLevelCountsDownOnItsInterface) {
  SetLevel(5);
  CompleteFirstMix();
  ASSERT_NE(scenes->LoadNow("Level_Test"), nullptr);
  world.Step();
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(world.Log().Errors().empty()) << ::testing::PrintToString(world.Log().Errors());
  EXPECT_TRUE(world.Log().Contains("Started level: Level_Test"));

  engine::GameObject* time =
      world.GetWorld().Find("Level/[LevelInterface]/StartOverlay/ClockStart/Clock/Dial/Time");
  ASSERT_NE(time, nullptr) << "the clock opens in the middle of the screen";
  EXPECT_EQ(time->GetComponent<engine::Text>()->GetText(), "00:48") << "one frame in";
  world.StepSeconds(6.0f, 0.25f);
  EXPECT_EQ(time->GetComponent<engine::Text>()->GetText(), "00:42");
  EXPECT_NE(world.GetWorld().Find("Level/[LevelInterface]/GamePanel/Clock/Dial/Time"), nullptr)
      << "and moves to its corner";
  EXPECT_TRUE(world.GetWorld().FindObjectOfType<Game::Timer>()->IsActive());
  EXPECT_FALSE(Game::LevelManager::IsFinished());
}

}  // namespace

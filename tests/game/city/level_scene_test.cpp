// A level scene built from a scene file that places "[LevelRules]": the rules come alive with
// their interface, the file's values reach the level manager, and the countdown runs on screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/interface_fixture.h"
#include "engine/input/key.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/progress/save_keys.h"
#include "game/progress/wallet.h"
#include "game/tower_defence/td_level_state.h"
#include "game/ui/fail_panel.h"
#include "game/ui/quit_panel.h"
#include "game/ui/win_panel.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

// The object name "Level" is the root of every path that Find builds, so renaming it here makes
// those lookups return null. The component entry sets one field on top of what the prefab brings.
const char* const kLevelFile = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -10], "rotation": [45, 0, 0],
   "components": {"Camera": {}}},
  {"name": "Level", "prefab": "[LevelRules]",
   "components": {"Game::LevelManager": {"_goldStickmensCount": 0}}}
]})";

class LevelSceneTest : public InterfaceFixture {
 protected:
  // Both scenes are registered before a test loads the level. The level's builder runs again
  // whenever that scene is built, so errors holds the result of the latest build.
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

  // The level open and first run, with the scene loader that takes the player out of it.
  void OpenLevel() {
    SetLevel(5);
    CompleteFirstMix();
    // A fatal assertion in a helper returns only from the helper. The test that called OpenLevel
    // carries on, so later failures may just follow from this one.
    ASSERT_NE(scenes->LoadNow("Level_Test"), nullptr);
    Core::SceneManagement::CustomSceneLoader::Init();
    world.Step();
  }

  engine::GameObject* Find(const std::string& path) {
    return world.GetWorld().Find("Level/[LevelInterface]/" + path);
  }
  // A missing object gives a readable text such as "(no GamePanel/Clock)", so the comparison fails
  // with the path in its message instead of crashing. An object that is found must carry a Text.
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object ? object->GetComponent<engine::Text>()->GetText() : "(no " + path + ")";
  }
  // A tap through the input path on the middle of an interface element.
  void Tap(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    // The position is read at the moment of the tap, so an element that slides or scales in must
    // have arrived first. The step afterwards lets the frame handle the tap.
    input->Tap(object->GetComponent<engine::RectTransform>()->ScreenPosition());
    world.Step();
  }
  bool InLaboratory() { return world.GetWorld().Find("in Labaratory") != nullptr; }

  engine::SceneManager* scenes = nullptr;
  // Starts at -1 so that a builder that never ran cannot pass for a file read with 0 errors.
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

  // The pointer is kept across the clock's move, so the text can be read later without knowing
  // which parent holds the clock by then.
  engine::GameObject* time =
      world.GetWorld().Find("Level/[LevelInterface]/StartOverlay/ClockStart/Clock/Dial/Time");
  ASSERT_NE(time, nullptr) << "the clock opens in the middle of the screen";
  EXPECT_EQ(time->GetComponent<engine::Text>()->GetText(), "00:48") << "one frame in";
  // 24 frames of a quarter second take the display from 48 to 48 - 6 = 42.
  world.StepSeconds(6.0f, 0.25f);
  EXPECT_EQ(time->GetComponent<engine::Text>()->GetText(), "00:42");
  EXPECT_NE(world.GetWorld().Find("Level/[LevelInterface]/GamePanel/Clock/Dial/Time"), nullptr)
      << "and moves to its corner";
  EXPECT_TRUE(world.GetWorld().FindObjectOfType<Game::Timer>()->IsActive());
  EXPECT_FALSE(Game::LevelManager::IsFinished());
}

TEST_F(LevelSceneTest, TheFailPanelCountsUpWhatItPaidAndRetryPlaysTheLevelAgain) {
  OpenLevel();
  auto* panel = world.GetWorld().FindObjectOfType<UI::FailPanel>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "hidden while the level runs";
  const int before = Wallet::Money();
  panel->PlayAnim(12);
  // Read before any step: the money is paid inside PlayAnim, and the count on the panel is only
  // for show.
  EXPECT_EQ(Wallet::Money() - before, 12);
  world.StepSeconds(2.5f, 0.05f);
  EXPECT_EQ(TextOf("FailPanel/Card/Money/Value"), "12");
  EXPECT_EQ(TextOf("FailPanel/Card/Stickmen/Percent"), "0%");
  EXPECT_EQ(Find("FailPanel/Card/Buttons")->GetTransform().LocalScale().x, 1) << "buttons in";

  Tap("FailPanel/Card/Buttons/RetryButton");
  world.StepSeconds(2.0f, 0.05f);
  EXPECT_FALSE(InLaboratory());
  auto* again = world.GetWorld().FindObjectOfType<UI::FailPanel>(true);
  ASSERT_NE(again, nullptr) << "the level again";
  // The old panel is only compared by address, since the new load may have destroyed it.
  EXPECT_NE(again, panel);
  EXPECT_FALSE(again->GetGameObject().ActiveSelf()) << "a fresh level, its panel hidden";
}

TEST_F(LevelSceneTest, TheWinPanelsContinueGoesBackToTheLaboratory) {
  OpenLevel();
  Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 0);
  world.GetWorld().FindObjectOfType<UI::WinPanel>(true)->PlayAnim(0.5f, 30);
  world.StepSeconds(1.0f, 0.05f);
  // This check after 1 s and the one after 5 s bracket the moment when the button appears.
  EXPECT_EQ(Find("WinPanel/Card/NextButton")->GetTransform().LocalScale().x, 0)
      << "continue waits for the count";
  world.StepSeconds(4.0f, 0.05f);
  EXPECT_EQ(TextOf("WinPanel/Card/Money/Value"), "32") << "30 coins and two kill bonuses of 1";
  EXPECT_EQ(Find("WinPanel/Card/NextButton")->GetTransform().LocalScale().x, 1);
  // Checked before the tap, so that the move to the laboratory is the button's doing and not the
  // panel's.
  EXPECT_FALSE(InLaboratory());
  Tap("WinPanel/Card/NextButton");
  world.StepSeconds(2.0f, 0.05f);
  EXPECT_TRUE(InLaboratory());
}

TEST_F(LevelSceneTest, TheQuitPanelFreezesTheLevelUntilResumedAndQuitLeavesForTheLaboratory) {
  OpenLevel();
  world.StepSeconds(4.0f, 0.25f);  // the opening is over, the countdown runs
  const std::string clock = "GamePanel/Clock/Dial/Time";
  // True only when both flags are set. After closing, each flag is checked by itself, because a
  // false result here would also come from just one of them being cleared.
  auto paused = [] { return Game::LevelManager::IsPaused() && TD::LevelState::IsPaused(); };

  struct Opener {
    const char* how;
    std::function<void()> open, close;
  };
  // All three ways run one after another in the same level, so each round must leave it unpaused
  // with the panel hidden for the next.
  const std::vector<Opener> openers = {
      {"the back key", [&] { input->KeyDown(engine::KeyCode::Escape); },
       [&] { input->KeyDown(engine::KeyCode::Escape); }},
      {"the phone's back button", [&] { input->KeyDown(engine::KeyCode::Back); },
       [&] { input->KeyDown(engine::KeyCode::Back); }},
      {"the pause button", [&] { Tap("GamePanel/PauseButton"); },
       [&] { Tap("QuitPanel/Card/ResumeButton"); }},
  };
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.how);
    o.open();
    world.Step();
    // Both keys are released whichever opener ran, so that closing with the same key is a new
    // press.
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Back}) input->KeyUp(key);
    EXPECT_TRUE(paused());
    world.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(Find("QuitPanel/Card")->GetComponent<engine::RectTransform>()->AnchoredPosition().y,
              0)
        << "slid in";
    const std::string frozen = TextOf(clock);
    world.StepSeconds(3.0f, 0.25f);
    EXPECT_EQ(TextOf(clock), frozen) << "the countdown holds";
    o.close();
    world.Step();
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Back}) input->KeyUp(key);
    EXPECT_TRUE(paused()) << "until the panel has slid away";
    world.StepSeconds(0.6f, 0.05f);
    EXPECT_FALSE(Game::LevelManager::IsPaused());
    EXPECT_FALSE(TD::LevelState::IsPaused());
    EXPECT_FALSE(
        world.GetWorld().FindObjectOfType<UI::QuitPanel>(true)->GetGameObject().ActiveSelf());
    world.StepSeconds(2.0f, 0.25f);
    EXPECT_NE(TextOf(clock), frozen) << "the countdown goes on";
  }

  Tap("GamePanel/PauseButton");
  world.StepSeconds(0.6f, 0.05f);
  Tap("QuitPanel/Card/QuitButton");
  world.StepSeconds(2.0f, 0.05f);
  EXPECT_TRUE(InLaboratory());
  // The fallback of 1 differs from the stored 5, so a lost entry fails here just as a changed
  // level would.
  EXPECT_EQ(SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, 1), 5) << "no result recorded";
}

}  // namespace

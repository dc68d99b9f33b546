// The end of a real city level, "Level_1" from its scene file: a countdown that runs out with the
// extra time refused plays the fail sequence into the fail panel, whose continue goes back to the
// laboratory; destroying every countable element plays the win sequence into the win panel with
// the run's credit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/fake_ad_provider.h"
#include "../ui/interface_fixture.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/city/crowds/gold_stickmen.h"
#include "game/city/crowds/stickmen.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/timer.h"
#include "game/city/player/base_character.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/progress/wallet.h"
#include "game/ui/fail_panel.h"
#include "game/ui/progress_bar.h"
#include "game/ui/time_out.h"
#include "game/ui/win_panel.h"

namespace {

class LevelEndSceneTest : public InterfaceFixture {
 protected:
  LevelEndSceneTest() {
    InstallHeadless();
    Core::Services::RewardedAdService::SetProvider(&ads);
    scenes = world.GetWorld().Get<engine::SceneManager>();
    SetLevel(1);
    CompleteFirstMix();
    Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 0);
    EXPECT_NE(scenes->LoadNow("Level_1"), nullptr);
    Core::SceneManagement::CustomSceneLoader::Init();
    world.Step();
  }

  engine::GameObject* Interface(const std::string& path) {
    return world.GetWorld().Find("Level/[LevelInterface]/" + path);
  }
  bool Shown(const char* panel) {
    engine::GameObject* object = Interface(panel);
    return object && object->ActiveInHierarchy();
  }
  void Click(const std::string& path) {
    engine::GameObject* object = Interface(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Click();
  }

  FakeAdProvider ads;
  engine::SceneManager* scenes = nullptr;
};

TEST_F(LevelEndSceneTest, ATimeOutWithTheOfferRefusedEndsInTheFailPanelAndContinueLeaves) {
  ads.ready = true;
  world.StepSeconds(52.0f, 0.1f);  // the opening, then the whole countdown
  ASSERT_TRUE(Shown("TimeOut")) << "the extra time is offered";
  Click("TimeOut/Panel/Card/NoThanks/Button");
  world.StepSeconds(1.0f, 0.1f);
  EXPECT_TRUE(Game::LevelManager::IsFinished());
  EXPECT_TRUE(world.Log().Contains("Failed level: Level_1"));
  EXPECT_FALSE(Shown("FailPanel")) << "the fail scene plays first";
  world.StepSeconds(6.0f, 0.1f);
  ASSERT_TRUE(Shown("FailPanel"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_EQ(Interface("GamePanel")->GetComponent<engine::CanvasGroup>()->Alpha(), 0)
      << "the level's interface faded out";
  EXPECT_FALSE(world.Log().ContainsError("does not exist")) << "the model plays \"OnFail\"";
  Click("FailPanel/Card/Buttons/NextButton");
  world.StepSeconds(2.0f, 0.1f);
  EXPECT_EQ(scenes->ActiveScene()->Name(), "Labaratory");
}

TEST_F(LevelEndSceneTest, DestroyingEveryCountableElementWinsIntoTheWinPanelWithItsCredit) {
  // Every countable element of the level (its buildings, its crowds' stickmen and its gold
  // stickmen, registered as they came alive) completed, as knocking them all down completes them.
  world.StepSeconds(3.0f, 0.1f);
  std::vector<engine::GameObject*> elements;
  for (auto* element :
       world.GetWorld().FindObjectsOfType<Game::DestroyableObjects::DestroyableObject>())
    if (element->IsPercentElement()) elements.push_back(&element->GetGameObject());
  for (auto* stickman : world.GetWorld().FindObjectsOfType<Game::Stickmens::Stickmen>())
    elements.push_back(&stickman->GetGameObject());
  for (auto* gold : world.GetWorld().FindObjectsOfType<Game::Stickmens::GoldStickmen>())
    elements.push_back(&gold->GetGameObject());
  ASSERT_FALSE(elements.empty());
  const int before = Wallet::Money();
  for (engine::GameObject* element : elements) UI::ProgressBar::CompleteElement(*element, true);
  world.Step();
  EXPECT_TRUE(Game::LevelManager::IsFinished());
  EXPECT_TRUE(world.Log().Contains("Completed level: Level_1"));
  EXPECT_FALSE(Shown("WinPanel")) << "the victory plays first";
  world.StepSeconds(8.0f, 0.1f);
  auto* monster = world.GetWorld().FindObjectOfType<Game::Player::BaseCharacter>();
  ASSERT_NE(monster, nullptr) << "the level's monster";
  EXPECT_TRUE(monster->IsStopped()) << "the victory stops the monster itself";
  EXPECT_FALSE(world.Log().ContainsError("does not exist")) << "the model plays \"OnWin\"";
  ASSERT_TRUE(Shown("WinPanel"));
  EXPECT_EQ(Wallet::Money() - before, 0 + 1 + 1) << "no coins picked up, two kill bonuses of 1";
  EXPECT_EQ(SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name, 1), 2);
  EXPECT_EQ(Interface("WinPanel/Card/Money/Value")->GetComponent<engine::Text>()->GetText(), "2");
}

}  // namespace

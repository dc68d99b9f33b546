/*
 * Plays the map scene and checks levels, walker, view and unlock panel. A test first writes the
 * progress it needs through SaveManager, then calls OpenMap, which loads the scene, finds its main
 * objects and waits for the first walk to end. Opening the map again in the same test builds a new
 * scene, so walker, scrolling and panel are looked up anew, and references to levels must be
 * fetched again too.
 */
#include "scenes/map/map_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <tuple>

#include "../services/fake_ad_provider.h"
#include "engine/animation/animator.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/camera.h"
#include "engine/resources/asset_folders.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/core_initializer.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/map/camera_moving.h"
#include "game/map/glass.h"
#include "game/map/level_buton.h"
#include "game/map/mini_player.h"
#include "game/map/path_finding/node.h"
#include "game/map/unlock_level_panel.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/wallet.h"
#include "scenes/content.h"

namespace {

using Core::Tools::Saves::SaveManager;
using Map::LevelButon;

// The real "Map" scene in a headless world: the game's assets, in-memory preferences, a 540 x 960
// screen and scripted input. Taps go through the input layer at the screen points where the
// camera shows a level's block.
class MapSceneTest : public ::testing::Test {
 protected:
  MapSceneTest() {
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    input = w.Get<engine::ScriptedInput>();
    scenes = w.Get<engine::SceneManager>();
    // The reset stands before the content is registered and the core is initialized, so that
    // neither has its work wiped.
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    Core::CoreInitializer::Init();
  }
  ~MapSceneTest() override { engine::StaticReset::ResetAll(); }

  // Three stars mark a level as won, which opens the next: after Complete(1) the map opens at
  // level 2.
  static void Complete(int level) {
    SaveManager::SetInt(SaveKeys::LEVEL_STARS.For("Level_" + std::to_string(level)), 3);
  }

  // Builds the map and lets the walker reach the level it starts for.
  void OpenMap() {
    ASSERT_NE(scenes->LoadNow(Scenes::MAP_SCENE), nullptr);
    world.Step(2);
    walker = world.GetWorld().FindObjectOfType<Map::MiniPlayer>();
    scrolling = world.GetWorld().FindObjectOfType<Map::CameraMoving>();
    // Searched with true so that the panel is found while it is inactive.
    panel = world.GetWorld().FindObjectOfType<Map::UnlockLevelPanel>(true);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(scrolling, nullptr);
    ASSERT_NE(panel, nullptr);
    Settle();
  }

  // Long enough for the first walk and the buttons' animations.
  void Settle() {
    // The wait comes first because a walk that has not begun would end the loop at once. The loop
    // stops after 2000 frames, so a walker that does not arrive can't hang the test. The last wait
    // is for the buttons.
    world.StepSeconds(0.6f);
    for (int i = 0; i < 2000 && walker->IsWalking(); ++i) world.Step(1);
    world.StepSeconds(0.4f);
  }

  LevelButon& Level(int number) {
    engine::GameObject* object = world.GetWorld().Find("Level_" + std::to_string(number));
    EXPECT_NE(object, nullptr) << number;
    return *object->GetComponent<LevelButon>();
  }

  // Where the camera shows the front of a level's block, below its label.
  engine::Vector2 BlockPoint(int number) {
    // The result depends on where the camera is now, so take the point after any scrolling, just
    // before the press.
    const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(
        Level(number).GetTransform().Position() + engine::Vector3(0, 0.4f, -0.6f));
    return {p.x, p.y};
  }

  void TapButton(const std::string& name) {
    engine::GameObject* button = world.GetWorld().Find(name);
    ASSERT_NE(button, nullptr) << name;
    input->Tap(button->GetComponent<engine::RectTransform>()->ScreenPosition());
    // One frame for the tap to be handled; animations it starts need further steps.
    world.Step(1);
  }

  // The saved position counts from 0 while level names count from 1: Level_1 is 0 and Level_5 is
  // 4.
  static int WalkedTo() {
    return SaveManager::GetInt(SaveKeys::CURRENT_LEVEL_POSITION.name,
                               SaveKeys::CURRENT_LEVEL_POSITION.defaultValue);
  }

  // A part of a level's block, active or not (nullptr once it is gone).
  engine::GameObject* Part(int number, const char* path) {
    engine::Transform* part = Level(number).GetTransform().Find(path);
    return part ? &part->GetGameObject() : nullptr;
  }

  // Where the view is now. It trails TargetZ after a drag, so let time pass before comparing the
  // two.
  float ViewZ() { return scrolling->GetTransform().LocalPosition().z; }

  // Declared before the world that is given its address, so it is destroyed later.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::ScriptedInput* input = nullptr;
  engine::SceneManager* scenes = nullptr;
  Map::MiniPlayer* walker = nullptr;
  Map::CameraMoving* scrolling = nullptr;
  Map::UnlockLevelPanel* panel = nullptr;
};

TEST_F(MapSceneTest, FreshMapOpensOnlyTheFirstLevelAndLooksAtIt) {
  OpenMap();
  EXPECT_THAT(world.Log().Errors(), ::testing::IsEmpty());
  for (int level = 1; level <= 15; ++level) EXPECT_EQ(Level(level).IsOpened(), level == 1) << level;
  EXPECT_TRUE(Level(1).IsStartButtonShown());
  engine::GameObject* start = Part(1, "Label/StartButton");
  ASSERT_NE(start, nullptr);
  // Full scale means that the button's appearing animation has ended, which OpenMap has waited
  // for.
  EXPECT_FLOAT_EQ(start->GetTransform().LocalScale().x, 1);
  EXPECT_NEAR(ViewZ(), Level(1).GetTransform().Position().z - Map::CameraMoving::LEVEL_OFFSET,
              1e-4f);
  // A level's node takes part in path finding while it is active, so a closed level blocks the
  // way.
  EXPECT_FALSE(Level(2).Node()->isActive()) << "the path does not lead through a closed level";
  EXPECT_FALSE(Level(5).IsLockButtonShown()) << "level 4 is not won yet";
}

TEST_F(MapSceneTest, OnlyAShortStillPressSelectsALevel) {
  Complete(1);
  OpenMap();
  ASSERT_TRUE(Level(2).IsStartButtonShown()) << "the map opens at the last opened level";
  ASSERT_EQ(WalkedTo(), 1);

  struct Case {
    const char* what;
    float heldSeconds;
    float moved;  // pixels
    bool selects;
  };
  // Each refused press breaks one rule: the first is long but still, the second short but moved.
  // They come before the tap, because once level 1 is selected a refused press on it would look
  // the same as an accepted one.
  const Case cases[] = {{"held 600 ms", 0.6f, 0, false},
                        {"dragged 12 px", 0.05f, 12, false},
                        {"a tap", 0.05f, 0, true}};
  for (const Case& c : cases) {
    // Worked out again for each case, as the drag may have moved the view.
    const engine::Vector2 at = BlockPoint(1);
    input->Press(at);
    world.Step(1);
    if (c.moved > 0) {
      input->MoveTo(at + engine::Vector2(0, c.moved));
      world.Step(1);
    }
    world.StepSeconds(c.heldSeconds);
    input->Release();
    world.Step(1);
    EXPECT_EQ(Level(1).IsStartButtonShown(), c.selects) << c.what;
    EXPECT_EQ(Level(2).IsStartButtonShown(), !c.selects) << c.what;
    // The new position, 0 for level 1, is saved as soon as the level is selected; the walk itself
    // is finished by Settle below.
    EXPECT_EQ(WalkedTo(), c.selects ? 0 : 1) << c.what;
  }
  Settle();
  EXPECT_NEAR(glm::distance(walker->GetTransform().Position(), Level(1).Node()->Position()), 0,
              1e-3f);
  EXPECT_FALSE(walker->CurrentMonster()->GetBool(Map::MiniPlayer::IS_RUN));
}

TEST_F(MapSceneTest, UnlockingNeedsTheWholePriceOrAWatchedAdvert) {
  FakeAdProvider adverts;
  Core::Services::RewardedAdService::SetProvider(&adverts);
  enum class Pay { Gold, Advert };
  struct Case {
    const char* what;
    Pay pay;
    int gold;
    bool watched;  // the advert to its end
    bool unlocks;
  };
  // Level 5 stays locked until the last two cases.
  const Case cases[] = {{"999 gold", Pay::Gold, 999, false, false},
                        {"an advert closed early", Pay::Advert, 10, false, false},
                        {"exactly the price", Pay::Gold, 1000, false, true},
                        {"a watched advert", Pay::Advert, 10, true, true}};
  for (const Case& c : cases) {
    // The cases share one save store, so progress, lock and gold are written afresh. The last case
    // needs this most, since the one before it has unlocked level 5 and spent the gold.
    for (int level = 1; level <= 4; ++level) Complete(level);
    SaveManager::SetBool(SaveKeys::LEVEL_LOCKED.For("Level_5"), true);
    SaveManager::SetInt(SaveKeys::GOLD.name, c.gold);
    OpenMap();
    LevelButon& locked = Level(5);
    ASSERT_TRUE(locked.IsLockButtonShown()) << c.what;
    ASSERT_FALSE(locked.IsOpened()) << c.what;

    // Calls the lock button's component directly; the payment buttons below are tapped through the
    // input.
    Part(5, "Label/LockButton")->GetComponent<Map::UnlockLevelButton>()->TryUnlock();
    world.StepSeconds(0.7f);
    ASSERT_TRUE(panel->IsOpen()) << c.what;
    EXPECT_FALSE(scrolling->IsEnabled()) << "no scrolling under the offer";
    if (c.pay == Pay::Gold) {
      TapButton("BuyButton");
    } else {
      adverts.ready = true;
      TapButton("RewardedButton");
      // Ends the advert; the flag says whether it was watched through, and without that no unlock
      // follows.
      adverts.Close(c.watched);
    }
    world.StepSeconds(0.7f);

    // Gold leaves the wallet when it buys the level: 999 stays 999, 1000 becomes 0, and the 10 of
    // the advert cases stay 10.
    const int paid = c.pay == Pay::Gold && c.unlocks ? c.gold : 0;
    EXPECT_EQ(Wallet::Money(), c.gold - paid) << c.what;
    EXPECT_EQ(locked.IsOpened(), c.unlocks) << c.what;
    EXPECT_EQ(panel->IsOpen(), !c.unlocks) << c.what;
    // Scrolling stays off as long as the offer is open, and a refused payment leaves it open.
    EXPECT_EQ(scrolling->IsEnabled(), c.unlocks) << c.what;
    if (c.unlocks) {
      EXPECT_FALSE(locked.IsLockButtonShown()) << c.what;
      EXPECT_TRUE(locked.IsStartButtonShown()) << c.what;
      EXPECT_EQ(WalkedTo(), 4) << "the walker sets off for the unlocked level";
      // One subscription for each of the 15 levels; if unlocking subscribed the level a second
      // time, the count would be 16.
      EXPECT_EQ(LevelButon::OnNeedHideAllStartButtons.SubscriberCount(), 15u)
          << "the unlocked level still hides its start button once per call";
    } else {
      // A refused offer is closed and given time to go before the next case opens the map again.
      panel->Close();
      world.StepSeconds(0.7f);
    }
  }
  // The provider is a local of this test, so the service must let go of it before it is destroyed.
  Core::Services::RewardedAdService::RemoveProvider(&adverts);
}

TEST_F(MapSceneTest, BackButtonAndStartButtonLoadTheirScenes) {
  struct Case {
    const char* scene;
    bool back;  // else the first level's start button
  };
  // The map is opened for each case, since the one before has left it.
  for (const Case c : {Case{"Labaratory", true}, Case{"Level_1", false}}) {
    OpenMap();
    if (c.back)
      TapButton("BackButton");
    else
      Level(1).StartLevel();
    // Allows up to 20 frames for the change of scene and stops once the map is no longer active.
    // If it stays, the name check below fails.
    for (int i = 0; i < 20 && scenes->ActiveScene()->Name() == Scenes::MAP_SCENE; ++i)
      world.Step(1);
    EXPECT_EQ(scenes->ActiveScene()->Name(), c.scene);
  }
}

TEST_F(MapSceneTest, DraggingScrollsTheViewUpToEitherEnd) {
  OpenMap();
  // Each stroke is 400 px up or down the screen; two of them run past either end.
  for (const auto& [from, step, end] : {std::tuple{100.0f, 40.0f, Map::CameraMoving::MIN_Z},
                                        std::tuple{900.0f, -40.0f, Map::CameraMoving::MAX_Z}}) {
    // Ten moves of 40 px take y from 100 to 500 for the lower end, or from 900 to 500 for the
    // upper, which keeps the pointer on the 960 px screen.
    for (int stroke = 0; stroke < 2; ++stroke) {
      input->Press({270, from});
      world.Step(1);
      for (int i = 1; i <= 10; ++i) {
        input->MoveTo({270, from + step * static_cast<float>(i)});
        world.Step(1);
      }
      input->Release();
      // A press starts from where the view is, so let it catch up.
      world.StepSeconds(0.6f);
    }
    // The target is held exactly at the limit, while the view eases towards it, hence the
    // tolerance on the second check.
    EXPECT_FLOAT_EQ(scrolling->TargetZ(), end);
    EXPECT_NEAR(ViewZ(), end, 1e-3f);
  }
}

TEST_F(MapSceneTest, OneTimeEffectsPlayOnceAndTheWalkerIsTheCurrentMonster) {
  Complete(1);
  // The buffered number is an index into the monster list, so the walker's figure must carry the
  // model name of monsters()[2].
  Core::Tools::BufferManager::Add(BufferKeys::CURRENT_MONSTER.name, 2);
  OpenMap();
  auto* glass = Part(2, "Glass")->GetComponent<Map::Glass>();
  EXPECT_TRUE(glass->IsCrashed()) << "the newly opened level's glass breaks";
  EXPECT_TRUE(SaveManager::GetBool(SaveKeys::LEVEL_OPEN_ANIM.For("Level_2"), false));
  EXPECT_TRUE(SaveManager::GetBool(SaveKeys::LEVEL_DESTROY_ANIM.For("Level_1"), false));
  // Time for the destruction of level 1 to play out: its normal look is then off and the lasting
  // smoke on.
  world.StepSeconds(1.5f);
  EXPECT_TRUE(Part(1, "DestroyLoopParticle")->ActiveSelf());
  EXPECT_FALSE(Part(1, "NormalState")->ActiveSelf());
  EXPECT_EQ(Part(1, "Glass"), nullptr);

  const auto figures = walker->GetComponentsInChildren<engine::Animator>(true);
  // Inactive children are counted too, so this also shows that no other monster's figure is left
  // under the walker.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0]->GetGameObject().Name(), MonstersDB::Current().monsters()[2].model);

  // Again: the glass is simply gone, and the smoke is there at once.
  OpenMap();
  // The saved flags of the first visit make the difference: level 2's glass, found broken then, is
  // now missing altogether.
  EXPECT_EQ(Part(2, "Glass"), nullptr);
  EXPECT_TRUE(Part(1, "DestroyLoopParticle")->ActiveSelf());
  EXPECT_THAT(world.Log().Errors(), ::testing::IsEmpty());
}

}  // namespace

/*
 * Plays whole mixes in the laboratory scene and checks both what the player sees and what is
 * saved. A mixing test first writes progress into the save, then opens the scene, picks a pair,
 * taps MIX and steps simulated time until a condition holds or a limit runs out. A known recipe
 * ends in an opened monster and the next level; an unknown pair ends in a failure that puts the
 * scene back. The other tests cover which level is preloaded and the recipe lookup, which needs no
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/ui/rect_transform.h"
#include "lab_scene_fixture.h"

namespace {

class MixSceneTest : public LabSceneTest {
 protected:
  // Gives null for a name that is not found or an object without a RectTransform. The tests
  // dereference the result at once, so a wrong name crashes the run instead of failing one check.
  engine::RectTransform* Rect(const char* name) {
    engine::GameObject* object = world.GetWorld().Find(name);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
  }
  // Found whether shown or not.
  engine::GameObject* Object(const char* name) {
    // The check cannot be a fatal ASSERT, because those work only in functions that return void. A
    // missing object is therefore reported with its name and null still goes back to the caller.
    engine::GameObject* object = scenes->ActiveScene()->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return object;
  }
};

TEST_F(MixSceneTest, FirstTimeMatchOpensAndSavesItsMonsterAndEntersThePreloadedLevel) {
  CompleteTutorials();
  OpenLab();
  const MonsterInfo& dragon = MonstersDB::Current().monsters()[0];
  ASSERT_EQ(dragon.name, "Dragon");
  ASSERT_FALSE(dragon.IsOpened());
  SelectPair("fangs", "fire");
  EXPECT_EQ(Monitor(), "???") << "never made before";

  TapButton("MixButton");
  EXPECT_TRUE(mixer->IsAnimating());
  // At 0.6 s the pair has reached the machine but the summon, due at 2.15 s, is still about 1.55 s
  // away, so the shots and the withdrawn interface can be checked in between.
  world.StepSeconds(0.6f);
  EXPECT_LT(engine::math::Distance(Find("fangs")->GetTransform().Position(), {0, 0, -1}), 1e-4f)
      << "shot into the machine";
  EXPECT_TRUE(Find("fangs")->LeftShot()->ActiveSelf());
  EXPECT_TRUE(Find("fire")->RightShot()->ActiveSelf());
  EXPECT_FLOAT_EQ(Rect("SettingsButton")->AnchoredPosition().x, -200) << "the interface is away";
  EXPECT_FLOAT_EQ(Rect("CoinsPanel")->AnchoredPosition().y, 300);

  // The summon comes 0.25 + 0.5 + 1 + 0.4 s after the mix starts.
  ASSERT_TRUE(StepUntil([&] { return dragon.IsOpened(); }, 3.0f));
  // The stored value is an index into monsters(), so 0 is the same entry as the dragon reference
  // taken above.
  EXPECT_EQ(Core::Tools::BufferManager::Get<int>(MixAnim::CURRENT_MONSTER), 0);
  // Reads the raw stored text instead of asking SaveManager, so a value held only in memory would
  // not pass. A missing key becomes an empty string, which fails the search below with its
  // message.
  const std::string saved = prefs.GetString(SaveManager::SAVE_KEY).value_or("");
  EXPECT_NE(saved.find("Dragon_opened"), std::string::npos) << "opened and saved at once";
  EXPECT_TRUE(Object("Capsule/Dragon")->ActiveSelf());
  EXPECT_FALSE(Object("Blank")->ActiveSelf());
  world.StepSeconds(0.6f);
  EXPECT_EQ(Monitor(), "Dragon");
  EXPECT_TRUE(Object("MonsterName")->ActiveSelf());

  // The delay comes from the monster's own data, so the check follows a change of that value. The
  // 0.6 s already stepped since the summon serves as margin.
  world.StepSeconds(dragon.labaratoryAnimationInfo.timeToBreakGlass);
  EXPECT_FALSE(Object("NormalGlass")->ActiveSelf());
  EXPECT_TRUE(Object("BrokenGlass")->ActiveSelf());

  ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_1"; }, 6.0f));
  EXPECT_NE(world.GetWorld().Find("in Level_1"), nullptr);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();
}

TEST_F(MixSceneTest, PairWithoutARecipeFailsAndEverythingIsPutBack) {
  CompleteTutorials();
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 4);  // ice is on the belt
  OpenLab();
  // Taken before the mix because the button's place depends on progress; the end of the test
  // compares with this value, not with a constant.
  const float dailyX = Rect("DailyRewardButton")->AnchoredPosition().x;
  SelectPair("ice", "fire");
  TapButton("MixButton");

  ASSERT_TRUE(StepUntil([&] { return Monitor() == "FAIL"; }, 3.0f));
  // The word on the monitor and the end of the animation are separate conditions, so each gets its
  // own wait. The further second lets remaining movement finish before positions and scales are
  // compared.
  ASSERT_TRUE(StepUntil([&] { return !mixer->IsAnimating(); }, 6.0f));
  world.StepSeconds(1.0f);
  EXPECT_EQ(Slot(0), "");
  EXPECT_EQ(Slot(1), "");
  EXPECT_EQ(Monitor(), "CHOOSE INGREDIENT");
  for (const char* id : {"ice", "fire"}) {
    Ingradient* ingradient = Find(id);
    EXPECT_EQ(ingradient->GetTransform().Parent(), ingradient->ItemParent()) << id;
    EXPECT_FLOAT_EQ(ingradient->GetTransform().LocalScale().x, 1.0f) << id;
    EXPECT_FALSE(ingradient->LeftShot()->ActiveSelf()) << id;
    EXPECT_FALSE(ingradient->PlatformShot()->ActiveSelf()) << id;
  }
  EXPECT_TRUE(Object("Blank")->ActiveSelf());
  EXPECT_FLOAT_EQ(Rect("SettingsButton")->AnchoredPosition().x, 30);
  EXPECT_FLOAT_EQ(Rect("CoinsPanel")->AnchoredPosition().y, -30);
  EXPECT_FLOAT_EQ(Rect("ShopButton")->AnchoredPosition().x, 0);
  EXPECT_TRUE(Object("ShopButton")->ActiveSelf());
  EXPECT_FLOAT_EQ(Rect("DailyRewardButton")->AnchoredPosition().x, dailyX)
      << "back where the laboratory showed it";
  // A failed mix must leave the whole catalogue unopened, and the scene check after it shows that
  // the preloaded level was not entered either.
  for (const MonsterInfo& info : MonstersDB::Current().monsters()) EXPECT_FALSE(info.IsOpened());
  EXPECT_EQ(ActiveScene(), Scenes::LABARATORY_SCENE);

  SelectPair("fangs", "fire");
  EXPECT_EQ(Slot(0), "fangs") << "the machine takes a new pair";
  EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();
}

// A failure is more than a word on the monitor: "FAIL" in red, a banner that says so and a jolt of
// the camera; all of it is gone once the machine is empty again.
TEST_F(MixSceneTest, AFailedMixIsUnmistakable) {
  CompleteTutorials();
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 4);  // ice is on the belt
  OpenLab();
  engine::Transform& camera = engine::Camera::Main()->GetTransform();
  // The resting position and the text colour are recorded before the mix, as they are what the
  // scene must return to once the failure is over.
  const engine::Vector3 rest = camera.LocalPosition();
  engine::Text* monitor = world.GetWorld().Find("MonitorText")->GetComponent<engine::Text>();
  const engine::Color ink = monitor->GetColor();
  SelectPair("ice", "fire");
  TapButton("MixButton");

  ASSERT_TRUE(StepUntil([&] { return Monitor() == "FAIL"; }, 3.0f));
  const engine::Color fail = monitor->GetColor();
  EXPECT_GT(fail.r, 0.9f);
  EXPECT_LT(fail.g, 0.5f) << "red, not the monitor's usual green";
  engine::GameObject* banner = Object("MixFailed");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveInHierarchy());
  EXPECT_EQ(
      banner->GetTransform().Find("Title")->GetGameObject().GetComponent<engine::Text>()->GetText(),
      "MIX FAILED!");
  // Keeps the largest distance from rest seen over one second, since the camera swings and a
  // single sample could catch it near its start. Distances of 0, 0.08 and 0.03 give 0.08, which
  // passes the 0.05 limit. The camera must also be back at rest when that second ends.
  float jolt = 0;
  for (float t = 0; t < 1.0f; t += engine::testing::TestWorld::kDefaultFrameTime) {
    jolt = std::max(jolt, engine::math::Distance(camera.LocalPosition(), rest));
    world.Step(1);
  }
  EXPECT_GT(jolt, 0.05f) << "the camera jolts";
  EXPECT_LT(engine::math::Distance(camera.LocalPosition(), rest), 1e-4f) << "and comes to rest";

  ASSERT_TRUE(StepUntil([&] { return Monitor() == "CHOOSE INGREDIENT"; }, 6.0f));
  // Uses the pointer found during the failure, so the banner has to be hidden at the end and not
  // destroyed.
  EXPECT_FALSE(banner->ActiveInHierarchy());
  EXPECT_EQ(monitor->GetColor(), ink);
}

// A desktop window may take any shape: the laboratory resized after it opened still shows the
// summoned monster whole, with its name clear of it, and the interface on the screen.
class WindowShapeTest : public LabSceneTest,
                        public ::testing::WithParamInterface<engine::Vector2> {};

TEST_P(WindowShapeTest, TheSummonedMonsterAndItsNameStayClearOfEachOther) {
  CompleteTutorials();
  OpenLab();
  const engine::Vector2 screen = GetParam();
  engine::HeadlessBackendOf(world.GetWorld())->SetSurfaceSize(screen);
  // The frames let the layout follow the new size before any rectangle is read.
  world.Step(2);
  auto rect = [&](const char* path) {
    return world.GetWorld().Find(path)->GetComponent<engine::RectTransform>();
  };
  for (const char* control : {"LabaratoryCanvas/SettingsButton", "LabaratoryCanvas/CoinsPanel",
                              "LabaratoryCanvas/CollectionButton"})
    EXPECT_TRUE(OnScreen(*rect(control)).Inside(screen)) << control;

  SelectPair("fangs", "fire");
  EXPECT_TRUE(OnScreen(*rect("LabaratoryCanvas/MixButton")).Inside(screen));
  TapButton("LabaratoryCanvas/MixButton");
  const MonsterInfo& dragon = MonstersDB::Current().monsters()[0];
  ASSERT_TRUE(StepUntil([&] { return dragon.IsOpened(); }, 3.0f)) << "the mix ran";
  world.StepSeconds(1.7f);  // the camera has come close, the level is not entered yet
  // Guards the measurements below: once the level has taken over, the monster and its name could
  // no longer be looked up in the laboratory.
  ASSERT_EQ(ActiveScene(), Scenes::LABARATORY_SCENE);
  const ScreenRect monster = OnScreen(*world.GetWorld().Find("Capsule/Dragon"));
  const ScreenRect name = OnScreen(*rect("LabaratoryCanvas/MonsterName"));
  // All three checks are needed. Both rectangles can lie fully on the screen and still cover each
  // other, and two that are apart can still be cut off by an edge.
  EXPECT_TRUE(monster.Inside(screen)) << "the monster at " << monster;
  EXPECT_TRUE(name.Inside(screen)) << "its name at " << name;
  EXPECT_FALSE(name.Overlaps(monster)) << "name " << name << ", monster " << monster;
}

// Width to height runs from about 0.46 (540 x 1170) to about 2.67 (1600 x 600), with a square
// between them, so the layout is tried with width and with height as the scarce side.
INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(engine::Vector2(540, 960), engine::Vector2(540, 1170),
                                           engine::Vector2(1280, 720), engine::Vector2(1600, 600),
                                           engine::Vector2(800, 800)));

// One saved state and the scene it should preload. An empty currentLevel leaves the key unwritten,
// as in a new save, which differs from storing a number.
struct NextLevelCase {
  std::optional<int> currentLevel;
  int stars;
  const char* scene;
};

class NextLevelTest : public LabSceneTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, LaboratoryPreloadsTheLevelItsProgressCallsFor) {
  const NextLevelCase& c = GetParam();
  if (c.currentLevel) SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, *c.currentLevel);
  SaveManager::SetInt(SaveKeys::TD_STARS.name, c.stars);
  OpenLab();
  EXPECT_EQ(anim->PreloadedScene(), c.scene);
  world.Step(3);
  engine::Scene* preloaded = world.GetWorld().FindScene(c.scene);
  ASSERT_NE(preloaded, nullptr) << "built in the background";
  // The scene must exist without being live, otherwise the level would run behind the laboratory
  // before a mix has been made.
  EXPECT_FALSE(preloaded->IsLive()) << "and held back";
}

// The expected names fit ((level - 1) % 15) + 1: level 30 gives 29 % 15 + 1 = 15, and level 16
// gives 15 % 15 + 1 = 1. Three stars take precedence over the level number, so level 7 leads to
// Level_TD.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         ::testing::Values(NextLevelCase{std::nullopt, 0, "Level_1"},
                                           NextLevelCase{15, 0, "Level_15"},
                                           NextLevelCase{30, 0, "Level_15"},
                                           NextLevelCase{16, 0, "Level_1"},
                                           NextLevelCase{7, 3, "Level_TD"}));

TEST(MixRecipeTest, EarlierCatalogueEntryWinsASharedPairInEitherSlotOrder) {
  engine::testing::TestWorld world;
  auto entry = [](std::string name, std::vector<std::string> recipe,
                  std::vector<std::string> second) {
    MonsterInfo info;
    info.name = std::move(name);
    info.recipeInfo.recipe = std::move(recipe);
    info.recipeInfo.secondRecipe = std::move(second);
    return info;
  };
  // First and Second share the pair a and b, in opposite orders, so the result shows which entry
  // wins. Third can be reached through its second recipe by c and e.
  MonstersDB catalogue({entry("First", {"a", "b"}, {"", ""}),
                        entry("Second", {"c", "d"}, {"b", "a"}),
                        entry("Third", {"x", "y"}, {"c", "e"})});
  // Builds an ingredient with nothing but an id, which is enough for the lookup. The references
  // stay usable because the world that holds the components is declared first and outlives them.
  auto ingradient = [&](const std::string& id) -> Labaratory::MainComputer::Ingradient& {
    auto& i = world.Create(id).AddComponent<Labaratory::MainComputer::Ingradient>();
    Labaratory::MainComputer::IngradientRecord record;
    record.id = id;
    i.SetRecord(record);
    return i;
  };
  auto& a = ingradient("a");
  auto& b = ingradient("b");
  auto& c = ingradient("c");
  auto& e = ingradient("e");
  EXPECT_EQ(Labaratory::MixAnim::FindRecipe(catalogue, {&a, &b}), 0);
  EXPECT_EQ(Labaratory::MixAnim::FindRecipe(catalogue, {&b, &a}), 0);
  // The pair is given as e, c while the catalogue lists c, e, so this covers the second recipe and
  // the swapped order together and yields index 2.
  EXPECT_EQ(Labaratory::MixAnim::FindRecipe(catalogue, {&e, &c}), 2) << "a second pair matches too";
  EXPECT_EQ(Labaratory::MixAnim::FindRecipe(catalogue, {&a, &c}), -1);
  EXPECT_EQ(Labaratory::MixAnim::FindRecipe(catalogue, {&a, nullptr}), -1)
      << "an empty slot matches nothing";
}

}  // namespace

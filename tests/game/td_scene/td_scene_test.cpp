// The shipped tower-defence level, built from its file as the scene list builds it and brought
// alive with physics and navigation: its spawn points are on the walkable mesh, every attacker
// kind comes in to its firing distance, shots reach the tower and a tank flattens what it drives
// into. The first-time hint holds the waves back, so the attackers here are only the test's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "city_planner.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/destructibles/money_drop.h"
#include "game/core/localization/localization_manager.h"
#include "game/tower_defence/enemies/armored_track.h"
#include "game/tower_defence/enemies/enemy.h"
#include "game/tower_defence/enemies/swat.h"
#include "game/tower_defence/enemies/tower_attacker.h"
#include "game/tower_defence/level_manager.h"
#include "game/tower_defence/tower.h"
#include "game/ui/add_money_panel.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"
#include "scenes/td/td_prefabs.h"
#include "td_planner.h"

namespace {

using engine::Vector3;
namespace TDKit = Scenes::TowerDefence;

constexpr float kFrame = 1.0f / 30;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TDSceneTest : public ::testing::Test {
 protected:
  TDSceneTest() {
    engine::World& world = world_.GetWorld();
    engine::InstallEngineServices(
        world, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR)));
    engine::StaticReset::ResetAll();
    Core::Localization::LocalizationManager::Init();
    Scenes::RegisterContent(world);
    scene_ = &world.CreateScene(TDKit::TD_LEVEL_SCENE);
    errors_ = Scenes::BuildSceneFromAssets(*scene_, TDKit::TD_LEVEL_SCENE,
                                           *Scenes::MakeSceneComponentTypes());
    scene_->Activate();
    world_.Step(1, kFrame);
  }
  ~TDSceneTest() override { engine::StaticReset::ResetAll(); }

  engine::NavigationWorld& Navigation() {
    return *world_.GetWorld().Get<engine::NavigationWorld>();
  }
  TD::LevelManager& Manager() { return *scene_->FindObjectsOfType<TD::LevelManager>().at(0); }
  TD::Tower& Tower() { return *scene_->FindObjectsOfType<TD::Tower>().at(0); }
  engine::GameObject& Template(const std::string& name) {
    engine::GameObject* t = scene_->Find("Templates/" + name, true);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // A copy of the level's template of that kind at spawn point `point`, as a wave makes it.
  engine::GameObject& Spawn(const std::string& kind, int point) {
    const engine::Transform& at =
        Manager().SpawnPoints().at(static_cast<std::size_t>(point)).Get()->GetTransform();
    engine::GameObject& attacker =
        engine::Instantiate(Template(kind), at.Position(), at.Rotation(), nullptr);
    attacker.SetActive(true);
    return attacker;
  }
  float GroundDistanceToTower(const engine::GameObject& object) {
    Vector3 d = object.GetTransform().Position() - Tower().GetTransform().Position();
    d.y = 0;
    return glm::length(d);
  }
  // Steps until `done` or `seconds` have passed; true when done.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      world_.Step(1, kFrame);
      if (done()) return true;
    }
    return false;
  }

  engine::testing::TestWorld world_;
  engine::Scene* scene_ = nullptr;
  int errors_ = -1;
};

TEST_F(TDSceneTest, TheLevelBuildsWithoutAnErrorAndItsSpawnPointsAreOnTheWalkableMesh) {
  EXPECT_EQ(errors_, 0);
  EXPECT_TRUE(world_.Log().Errors().empty()) << ::testing::PrintToString(world_.Log().Errors());
  ASSERT_TRUE(Navigation().HasNavMesh());
  const auto& points = Manager().SpawnPoints();
  ASSERT_EQ(points.size(), 6u);
  for (const auto& point : points) {
    ASSERT_NE(point.Get(), nullptr);
    const Vector3 p = point.Get()->GetTransform().Position();
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(p, hit, TD::LevelManager::SPAWN_SEARCH_RADIUS,
                                                1 << engine::NavMesh::kWalkable))
        << point.Get()->Name();
    Vector3 off = hit.position - p;
    off.y = 0;
    EXPECT_LT(glm::length(off), 0.3f) << point.Get()->Name();
    // Facing the tower, so that what comes in drives straight to it.
    const Vector3 forward = point.Get()->GetTransform().Forward();
    EXPECT_GT(glm::dot(glm::normalize(Vector3(-p.x, 0, -p.z)), forward), 0.99f);
  }
  // Nobody comes before the hint is dismissed.
  EXPECT_EQ(Manager().EnemyCount(), 0);
}

// Every kind drives or runs in over the mesh from an entrance away from the monster, stops
// within its firing distance (the template's, spread by up to a unit either way) and shoots the
// tower down a little.
TEST_F(TDSceneTest, EveryAttackerComesInToFiringDistanceAndShotsReachTheTower) {
  struct Case {
    const char* kind;
    int point;
  };
  for (const Case c : {Case{"Swat", 0}, Case{"Jeep", 5}, Case{"Tank", 3}}) {
    SCOPED_TRACE(c.kind);
    engine::Handle<TD::Enemies::TowerAttacker> attacker(
        Spawn(c.kind, c.point).GetComponent<TD::Enemies::TowerAttacker>());
    ASSERT_NE(attacker.Get(), nullptr);
    const float reach = attacker->Distance();
    const float hpBefore = Tower().Hp();
    // Arrived: stopped within reach.
    ASSERT_TRUE(RunUntil(20,
                         [&] {
                           return !attacker->IsMoving() &&
                                  GroundDistanceToTower(attacker->GetGameObject()) < reach;
                         }))
        << "still " << GroundDistanceToTower(attacker->GetGameObject()) << " from the tower";
    EXPECT_GT(GroundDistanceToTower(attacker->GetGameObject()), reach - 1.0f);
    EXPECT_TRUE(RunUntil(15, [&] { return Tower().Hp() < hpBefore; }))
        << "the tower still has " << Tower().Hp();
    engine::Destroy(attacker->GetGameObject());
    world_.Step(1, kFrame);
  }
  EXPECT_TRUE(world_.Log().Errors().empty()) << ::testing::PrintToString(world_.Log().Errors());
}

TEST_F(TDSceneTest, AnArmoredTrackUnloadsItsSoldiersAndLeavesByItsPartnerEntrance) {
  engine::Handle<engine::GameObject> track(&Spawn("ArmoredTrack", 1));
  const auto soldiersAlive = [&] {
    int alive = 0;
    for (auto* s : scene_->FindObjectsOfType<TD::Enemies::SWAT>())
      alive += s->GetGameObject().ActiveInHierarchy() ? 1 : 0;
    return alive;
  };
  ASSERT_TRUE(RunUntil(40, [&] { return soldiersAlive() == TDKit::TRACK_PASSENGERS; }));
  EXPECT_EQ(Manager().EnemyCount(), TDKit::TRACK_PASSENGERS);
  EXPECT_TRUE(RunUntil(40, [&] { return track.Get() == nullptr; })) << "the track never left";
}

// The level leaves a car on the inner lane of every road; a tank coming in by that road drives
// into it and flattens it, where the others go round.
TEST_F(TDSceneTest, ATankFlattensTheCarOnItsRoad) {
  const Vector3 entrance = Manager().SpawnPoints().at(3).Get()->GetTransform().Position();
  engine::Handle<engine::GameObject> car;
  for (auto* prop : scene_->FindObjectsOfType<Game::DestroyableObjects::DestroyableObject>())
    if (prop->GetGameObject().Name().rfind("Car", 0) == 0 &&
        glm::length(prop->GetTransform().Position() - entrance) < 3)
      car = &prop->GetGameObject();
  ASSERT_NE(car.Get(), nullptr);
  Spawn("Tank", 3);
  EXPECT_TRUE(RunUntil(20, [&] { return car.Get() == nullptr; })) << "the car still stands";
}

// The last hit fells the tower: it trembles, then lets its pieces go and throws them off, and the
// roof comes down from the top of the tower to the ground.
TEST_F(TDSceneTest, TheFelledTowerFallsApart) {
  engine::GameObject* roof = scene_->Find("Tower/Body/Roof");
  ASSERT_NE(roof, nullptr);
  const float top = roof->GetTransform().Position().y;
  Tower().GiveDamage(TD::Tower::MAX_HP);
  ASSERT_TRUE(Tower().IsDead());
  RunUntil(0.8f, [] { return false; });
  RunUntil(4, [] { return false; });
  EXPECT_LT(roof->GetTransform().Position().y, top - 2) << "the roof is still up";
}

// The second and the last wave are announced on the banner, each with its own number, which
// springs up and goes again.
TEST_F(TDSceneTest, TheSecondAndLastWavesAreAnnounced) {
  const auto scaleOf = [&](const char* path) {
    engine::GameObject* object = scene_->Find(std::string("WaveBanner/Ribbon") + path, true);
    return object ? object->GetTransform().LocalScale().x : -1.0f;
  };
  ASSERT_EQ(scaleOf(""), 0);
  Manager().SummonNewWave();
  RunUntil(0.5f, [] { return false; });
  EXPECT_EQ(scaleOf(""), 0) << "the first wave is not announced";
  Manager().SummonNewWave();
  RunUntil(0.5f, [] { return false; });
  EXPECT_NEAR(scaleOf(""), 1, 0.01f);
  EXPECT_NEAR(scaleOf("/Second"), 1, 0.01f);
  EXPECT_EQ(scaleOf("/Last"), 0);
  RunUntil(2.5f, [] { return false; });
  EXPECT_EQ(scaleOf(""), 0) << "the banner stays up";
  Manager().SummonNewWave();
  RunUntil(0.5f, [] { return false; });
  EXPECT_NEAR(scaleOf("/Last"), 1, 0.01f);
  EXPECT_EQ(scaleOf("/Second"), 0);
}

// Coins still flying when the level ends reach the level's coin counter though the game screen
// has gone: they are not lost with an error line.
TEST_F(TDSceneTest, CoinsThatLandAfterTheGameScreenWentStillCount) {
  engine::GameObject* screen = scene_->Find("Interface/GameScreen", true);
  ASSERT_NE(screen, nullptr);
  auto* counter = screen->GetComponentInChildren<UI::AddMoneyPanel>(true);
  ASSERT_NE(counter, nullptr);
  const engine::Resources& resources = *world_.GetWorld().Get<engine::Resources>();
  engine::GameObject* drop = resources.InstantiatePrefab(
      Game::DestroyableObjects::DestroyableObject::MONEY_DROP_PREFAB, *scene_);
  ASSERT_NE(drop, nullptr);
  drop->GetTransform().SetPosition({6, 0, 6});
  screen->SetActive(false);
  drop->GetComponent<Game::DestroyableObjects::MoneyDrop>()->Init(20);
  RunUntil(5, [&] { return counter->Money() > 0; });
  EXPECT_GE(counter->Money(), 20);
  for (const std::string& error : world_.Log().Errors())
    EXPECT_EQ(error.find("money panel"), std::string::npos) << error;
}

// The file that ships is the generator's, byte for byte: a change to the table or the planner
// shows here until the file is written again (vexmoor_levelgen).
TEST(TDLevelFileTest, TheShippedFileIsWhatTheGeneratorWrites) {
  std::string error;
  const auto record = levelgen::ReadTDTable(ReadFile(VEXMOOR_TD_TABLE), error);
  ASSERT_TRUE(record.has_value()) << error;
  const std::string shipped = ReadFile(std::filesystem::path(VEXMOOR_ASSETS_DIR) / "Scenes" /
                                       (std::string(TDKit::TD_LEVEL_SCENE) + ".json"));
  EXPECT_TRUE(shipped == levelgen::FormatSceneFile(levelgen::PlanTDLevel(*record)))
      << "run vexmoor_levelgen to write the level files again";
}

TEST(TDLevelFileTest, ATableWithAFaultNamesIt) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"entrances": [[0, 1], [1, 0], [0, -1]]})", "at least four"},
      {R"({"entrances": [[0, 1], [1, 0], [0, -1], [0, 0]]})", "entrances[3]"},
      {R"({"entrances": [[0, 1], [1, 0], [0, -1], [-1, 0]], "waves": [{}, {}, {}]})", "waves[0]"},
      {R"({"entrances": [[0, 1], [1, 0], [0, -1], [-1, 0]], "waves": [
           {"icon": "Tank", "subWaves": [["Tank", 0, 1]]},
           {"icon": "Tank", "subWaves": [["Plane", 0, 1]]}, {"icon": "Tank", "subWaves": []}]})",
       "waves[1].subWaves[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(levelgen::ReadTDTable(c.text, error).has_value());
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace

// The shipped city levels, built from their files as the scene list builds them and brought alive
// with physics and navigation, as a level is when the game enters it.

#include "scenes/city/city_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/rect_transform.h"
#include "game/city/crowds/stickmen.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/player/base_character.h"
#include "game/city/player/main_camera.h"
#include "game/city/player/point_holder.h"
#include "game/city/swat/swat_spawner.h"
#include "game/core/localization/localization_manager.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_places.h"
#include "scenes/content.h"
#include "scenes/scene_file.h"
#include "scenes/scene_types.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace City = Scenes::City;

// A world with what a level needs, and one level built in it and alive.
class CityLevel {
 public:
  explicit CityLevel(int number) {
    engine::World& world = world_.GetWorld();
    engine::InstallEngineServices(
        world, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR)));
    engine::StaticReset::ResetAll();
    Core::Localization::LocalizationManager::Init();
    Scenes::RegisterContent(world);
    scene_ = &world_.GetWorld().CreateScene(City::CityLevelScene(number));
    errors_ = Scenes::BuildSceneFromAssets(*scene_, City::CityLevelScene(number),
                                           *Scenes::MakeSceneComponentTypes());
    scene_->Activate();
    world_.Step();
  }

  int BuildErrors() const { return errors_; }
  engine::testing::TestWorld& Test() { return world_; }
  std::vector<std::string> LoggedErrors() { return world_.Log().Errors(); }
  ~CityLevel() { engine::StaticReset::ResetAll(); }
  engine::NavigationWorld& Navigation() {
    return *world_.GetWorld().Get<engine::NavigationWorld>();
  }
  engine::Scene& GetScene() { return *scene_; }
  template <class T>
  std::vector<T*> All() const {
    return scene_->FindObjectsOfType<T>();
  }
  const City::CityLayout& Layout() const { return *All<City::CityLayout>().at(0); }

  int Stickmen() const {
    int total = 0;
    for (auto* crowd : All<City::CrowdPlace>()) total += crowd->SpawnCount();
    return total;
  }
  int Destructibles() const {
    int count = 0;
    for (auto* d : All<Game::DestroyableObjects::DestroyableObject>())
      count += d->GetGameObject().CompareTag(City::DESTROYABLE_TAG) ? 1 : 0;
    return count;
  }
  // How far across the ground the nearest walkable mesh point to p lies (looked for within
  // `within` of p at height y), or a large number.
  float DistanceToMesh(const Vector2& p, float within, float y = 0) {
    engine::NavMeshHit hit;
    if (!Navigation().SamplePosition({p.x, y, p.y}, hit, within, 1 << engine::NavMesh::kWalkable))
      return 1e9f;
    return glm::length(Vector2(hit.position.x, hit.position.z) - p);
  }

 private:
  engine::testing::TestWorld world_;
  engine::Scene* scene_ = nullptr;
  int errors_ = 0;
};

std::unique_ptr<CityLevel> Level(int number) { return std::make_unique<CityLevel>(number); }

TEST(CityLevelsTest, EveryLevelBuildsFromItsFileAndComesAliveWithItsNavigationMesh) {
  for (int n = 1; n <= City::CITY_LEVEL_COUNT; ++n) {
    SCOPED_TRACE(City::CityLevelScene(n));
    auto level = Level(n);
    EXPECT_EQ(level->BuildErrors(), 0);
    EXPECT_TRUE(level->LoggedErrors().empty()) << ::testing::PrintToString(level->LoggedErrors());
    EXPECT_TRUE(level->Navigation().HasNavMesh());
    EXPECT_GT(level->Navigation().PolygonCount(), 0);
    ASSERT_EQ(level->All<City::MonsterStart>().size(), 1u);
    // The monster stands at its start, followed by the camera.
    const auto monsters = level->All<Game::Player::BaseCharacter>();
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_LT(glm::length(monsters[0]->GetTransform().Position() -
                          level->All<City::MonsterStart>()[0]->GetTransform().Position()),
              0.05f);
    ASSERT_NE(monsters[0]->MonsterInfo(), nullptr);
    // The police know whom to chase and when.
    const auto spawners = level->All<Game::SWAT::SWATSpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0]->Target(), &monsters[0]->GetGameObject());
    EXPECT_NE(spawners[0]->Progress(), nullptr);
    EXPECT_GE(static_cast<int>(level->All<City::GoldSpawnPlace>().size()),
              level->Layout().GoldStickmensCount());
  }
}

TEST(CityLevelsTest, LevelOneIsASmallForgivingCityAndLevelFifteenTheDensest) {
  auto first = Level(1);
  const City::StreetGrid& grid = first->Layout().Grid();
  EXPECT_LE(grid.columns * grid.rows, 4);
  const std::size_t crowds = first->All<City::CrowdPlace>().size();
  EXPECT_TRUE(crowds == 3 || crowds == 4) << crowds;

  auto last = Level(City::CITY_LEVEL_COUNT);
  // The last level is tuned to be won about half the time: twice the first level's people and
  // the most destructibles of all, not a city too big to cross in the countdown.
  EXPECT_GE(last->Stickmen(), 2 * first->Stickmen());
  // Every place's crowd is out on the mesh (the sleeping templates are not among them).
  const auto people = last->All<Game::Stickmens::Stickmen>();
  EXPECT_EQ(static_cast<int>(people.size()), last->Stickmen());
  int placed = 0;
  for (const auto* stickmen : people) placed += stickmen->Agent()->IsOnNavMesh() ? 1 : 0;
  EXPECT_EQ(placed, last->Stickmen());
  EXPECT_GE(last->Destructibles(), 150);
}

// Each level at least as big as the one before it with at least as many stickmen to chase, and no
// level as dense as the last.
TEST(CityLevelsTest, LevelsGrowInSizeAndDensity) {
  float lastArea = 0;
  int lastStickmen = 0, mostDestructibles = 0;
  int finalDestructibles = 0;
  for (int n = 1; n <= City::CITY_LEVEL_COUNT; ++n) {
    SCOPED_TRACE(City::CityLevelScene(n));
    auto level = Level(n);
    const Vector2 size = level->Layout().Grid().Size();
    EXPECT_GE(size.x * size.y, lastArea);
    EXPECT_GE(level->Stickmen(), lastStickmen);
    lastArea = size.x * size.y;
    lastStickmen = level->Stickmen();
    if (n < City::CITY_LEVEL_COUNT)
      mostDestructibles = std::max(mostDestructibles, level->Destructibles());
    else
      finalDestructibles = level->Destructibles();
  }
  EXPECT_GT(finalDestructibles, mostDestructibles);
}

// The mesh goes round what stands in the city: no walkable ground inside a building nor on its
// roof, and the streets round it walkable.
TEST(CityLevelsTest, BuildingsAreSolidAndTheStreetsWalkable) {
  auto level = Level(1);
  int buildings = 0;
  for (auto* d : level->All<Game::DestroyableObjects::DestroyableObject>()) {
    if (!d->IsPercentElement() || d->SizeForCrash() < City::SHOP.sizeForCrash) continue;
    ++buildings;
    const Vector3 p = d->GetTransform().Position();
    EXPECT_GT(level->DistanceToMesh({p.x, p.z}, 3), 0.5f) << d->GetGameObject().Name();
    const engine::Bounds bounds = d->GetComponent<engine::BoxCollider>()->GetBounds();
    EXPECT_GT(level->DistanceToMesh({p.x, p.z}, 0.5f, bounds.Max().y), 0.5f)
        << d->GetGameObject().Name() << " has a walkable roof";
  }
  EXPECT_GT(buildings, 0);
  const City::StreetGrid& grid = level->Layout().Grid();
  for (int c = 0; c <= grid.columns; ++c)
    for (int r = 0; r <= grid.rows; ++r)
      EXPECT_LT(level->DistanceToMesh(grid.Crossing(c, r).Centre(), 1), 0.05f) << c << ", " << r;
}

// The level's camera looks down at the monster's start from above and behind, inside its box.
TEST(CityLevelsTest, TheCameraLooksDownAtTheMonsterStart) {
  for (int n : {1, 8, City::CITY_LEVEL_COUNT}) {
    SCOPED_TRACE(City::CityLevelScene(n));
    auto level = Level(n);
    engine::GameObject* cameraObject = nullptr;
    for (auto* camera : level->All<engine::Camera>())
      if (camera->GetGameObject().CompareTag(engine::Camera::kMainCameraTag))
        cameraObject = &camera->GetGameObject();
    ASSERT_NE(cameraObject, nullptr);
    auto* box = cameraObject->GetComponent<Game::Player::MainCamera>();
    ASSERT_NE(box, nullptr);
    const engine::Transform& eye = cameraObject->GetTransform();
    const Vector3 start = level->All<City::MonsterStart>().at(0)->GetTransform().Position();
    // Where the view's centre meets the ground.
    const Vector3 forward = eye.Forward();
    ASSERT_LT(forward.y, 0);
    const Vector3 ground = eye.Position() + forward * (-eye.Position().y / forward.y);
    EXPECT_LT(glm::length(Vector2(ground.x - start.x, ground.z - start.z)), 0.5f);
    const float pitch = glm::degrees(std::asin(-forward.y));
    EXPECT_GT(pitch, 40);
    EXPECT_LT(pitch, 65);
    EXPECT_LT(eye.Position().z, start.z);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(eye.Position()[axis], box->MinAreaPoint()[axis] - 1e-3f) << axis;
      EXPECT_LE(eye.Position()[axis], box->MaxAreaPoint()[axis] + 1e-3f) << axis;
    }
  }
}

// The player steers the monster of a real level with the thumb: a press anywhere brings the stick
// up under it, a drag to the right sends the monster right, and the camera goes along; letting go
// stops it at once. A drag moves the body in the physics step of the very frame it arrives in.
TEST(CityLevelsTest, TheThumbSteersTheMonsterThroughTheCityAndTheCameraFollows) {
  auto level = Level(3);
  engine::testing::TestWorld& world = level->Test();
  auto* input = world.GetWorld().Get<engine::ScriptedInput>();
  ASSERT_NE(input, nullptr);
  // A first run: the targets hint waits for its start button, then the opening runs and goes.
  engine::GameObject* go =
      world.GetWorld().Find("Level/[LevelInterface]/TargetsHint/Card/StartButton");
  ASSERT_NE(go, nullptr);
  input->Tap(go->GetComponent<engine::RectTransform>()->ScreenPosition());
  world.StepSeconds(6.0f);
  auto* monster = level->All<Game::Player::BaseCharacter>().at(0);
  auto* camera = level->All<Game::Player::MainCamera>().at(0);
  const Vector3 start = monster->GetTransform().Position();
  const Vector3 eye = camera->GetTransform().Position();

  const Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
  input->Press(thumb);
  world.Step();
  input->MoveTo(thumb + Vector2(engine::Screen::Width() * 0.2f, 0));
  int frames = 0;
  while (monster->GetTransform().Position().x - start.x < 1e-4f && frames < 10) {
    world.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 1) << "the drag moves the body in the frame it arrives";
  world.StepSeconds(1.0f);
  EXPECT_TRUE(monster->IsMoving());
  EXPECT_GT(monster->GetTransform().Position().x - start.x, 1.0f);
  EXPECT_LT(std::abs(monster->GetTransform().Position().z - start.z), 0.2f);
  EXPECT_GT(camera->GetTransform().Position().x - eye.x, 0.5f);
  const engine::NavCrowdDetail& crowd = level->Navigation().CrowdDetail();
  EXPECT_TRUE(crowd.hasFocus) << "the crowds are told where the monster is";
  EXPECT_LT(glm::length(crowd.focus - monster->GetTransform().Position()), 0.5f);
  EXPECT_LT(glm::length(Game::Player::MoneyHolder::Position() - monster->GetTransform().Position()),
            2.0f)
      << "coins fly into the monster";
  EXPECT_EQ(Game::Player::ChestHolder::Parent(), &monster->GetGameObject());

  input->Release();
  world.Step(2);
  EXPECT_EQ(monster->CurrentSpeed(), 0);
  EXPECT_TRUE(level->LoggedErrors().empty()) << ::testing::PrintToString(level->LoggedErrors());
}

}  // namespace

#pragma once
// A tower-defence level in a test world: flat ground with its navigation mesh, the real monster
// (whose Size is the attackers' damage unit), the level's kill counters, a tower, six spawn points
// on a ring round it, and stand-ins for the interface the level manager talks to that record what
// they were asked. Attacker templates are plain attackers (or the kinds the tests build), inactive
// as a scene keeps them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas_group.h"
#include "game/city/player/base_character.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/tower_defence/bullet.h"
#include "game/tower_defence/enemies/enemy.h"
#include "game/tower_defence/level_manager.h"
#include "game/tower_defence/progress_counter.h"
#include "game/tower_defence/td_actors.h"
#include "game/tower_defence/td_level_state.h"
#include "game/tower_defence/tower.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/stars.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_effects.h"
#include "scenes/content.h"

class RecordingCount : public TD::EnemyCountDisplay {
 public:
  void SetCount(int count) override { counts.push_back(count); }
  std::vector<int> counts;
};

class RecordingHp : public TD::TowerHpDisplay {
 public:
  void Set(float hpPercent) override { shown.push_back(hpPercent); }
  std::vector<float> shown;
};

class RecordingWin : public TD::LevelWinScreen {
 public:
  void PlayAnim(int money) override { paid.push_back(money); }
  std::vector<int> paid;
};

class RecordingFail : public TD::LevelFailScreen {
 public:
  void Show(std::function<void()> onSucces, std::function<void()> onFailed) override {
    ++shows;
    retry = std::move(onSucces);
    refuse = std::move(onFailed);
  }
  int shows = 0;
  std::function<void()> retry, refuse;
};

class TDFixture : public ::testing::Test {
 protected:
  using Enemy = TD::Enemies::Enemy;
  using LevelManager = TD::LevelManager;
  using Vector3 = engine::Vector3;

  static constexpr float kFrame = 1.0f / 30;
  static constexpr int kPoints = 6;
  static constexpr float kRing = 8;
  // Where the monster waits, out of everybody's way.
  inline static const Vector3 kAway{-15, 0, -15};

  TDFixture() {
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    w.Get<engine::SceneManager>()->Register(
        LevelManager::LABARATORY_SCENE, [](engine::Scene& s) { s.CreateObject("in Labaratory"); });
    Core::Tools::Saves::SaveManager::Load();
    Core::Audio::AudioController::Init();
    w.Get<engine::Resources>()->InstantiatePrefab(Scenes::City::CITY_EFFECTS_PREFAB,
                                                  world.GetScene());
    auto& ground = world.Create("Ground").AddComponent<engine::BoxCollider>();
    ground.SetSize({40, 1, 40});
    ground.SetCenter({0, -0.5f, 0});
    world.Create("Navigation").AddComponent<engine::NavMeshSurface>();
    world.CreateWith<TD::ProgressCounter>("Counter");
    Core::Tools::BufferManager::Add("CurrentMonster", 0);
    monster = w.Get<engine::Resources>()->InstantiatePrefab(Scenes::City::MONSTER_PREFAB,
                                                            world.GetScene());
    monster->GetTransform().SetPosition(kAway);
    hp = &world.CreateWith<RecordingHp>("TowerBar");
    tower = &world.CreateWith<TD::Tower>("Tower");
    engine::SetFields(*tower, {{"_bar", *hp}});
    for (int i = 0; i < kPoints; ++i) {
      engine::GameObject& point = world.Create("Spawn " + std::to_string(i));
      const float a = static_cast<float>(i) * 360.0f / kPoints * engine::math::kDeg2Rad;
      point.GetTransform().SetPosition({std::sin(a) * kRing, 0, std::cos(a) * kRing});
      point.GetTransform().LookAt({0, 0, 0});
      points.push_back(&point);
    }
    for (int i = 0; i < 3; ++i) {
      starsEmpty.push_back(&world.Create("Empty star"));
      starsFull.push_back(&world.Create("Full star"));
    }
  }
  ~TDFixture() override { engine::StaticReset::ResetAll(); }

  // An inactive attacker to copy, accepting every death.
  Enemy& Template(const char* name = "Template") {
    engine::GameObject& object = world.Create(name);
    object.SetActive(false);
    Enemy& enemy = object.AddComponent<Enemy>();
    engine::SetFields(enemy, {{"_canBeCrashed", true}, {"_moneyDropRate", 0}});
    return enemy;
  }

  // The level manager with `scenarie` (each wave a list of sub-waves [kind, delay, count]) and
  // `waves` (kind and template), alive and first run.
  void Open(engine::FieldValue scenarie, engine::FieldValue waves,
            std::vector<engine::GameObject*> spawnPoints = {}) {
    if (spawnPoints.empty()) spawnPoints = points;
    count = &world.CreateWith<RecordingCount>("Remaining");
    win = &world.CreateWith<RecordingWin>("Win");
    fail = &world.CreateWith<RecordingFail>("Fail");
    money = &world.CreateWith<UI::AddMoneyPanel>("Coins");
    gameScreen = &world.CreateWith<engine::CanvasGroup>("Game screen");
    stars = &world.CreateWith<UI::Stars>("Waves");
    engine::SetFields(*stars, {{"_starsBG", starsEmpty}, {"_starsActive", starsFull}});
    manager = &world.CreateWith<LevelManager>("Level");
    const int errors = engine::SetFields(*manager, {{"_remainingEnemies", *count},
                                                    {"_waveCounter", *stars},
                                                    {"_moneyCounter", *money},
                                                    {"_gameScreen", *gameScreen},
                                                    {"_winScreen", *win},
                                                    {"_failScreen", *fail},
                                                    {"_tower", *tower},
                                                    {"_spawnPoints", spawnPoints},
                                                    {"_waves", std::move(waves)},
                                                    {"_scenarie", std::move(scenarie)}});
    ASSERT_EQ(errors, 0);
    world.Step(1, kFrame);
  }

  // The wave counter's filled stars.
  int StarsShown() const {
    int shown = 0;
    for (engine::GameObject* full : starsFull) shown += full->ActiveSelf() ? 1 : 0;
    return shown;
  }

  // The attackers alive in the scene (templates sleep and are not among them).
  std::vector<Enemy*> Alive() const {
    std::vector<Enemy*> alive;
    for (Enemy* e : world.GetScene().FindObjectsOfType<Enemy>())
      if (!e->IsDead()) alive.push_back(e);
    return alive;
  }
  void KillAll() {
    for (Enemy* e : Alive()) e->Destroy();
  }

  // A shot of `damage` reaching the tower from an emitter tagged `tag`.
  void Shoot(float damage, const char* tag = TD::Bullet::BULLET_TAG) {
    engine::GameObject& gun = world.Create("Gun");
    gun.SetTag(tag);
    engine::SetFields(gun.AddComponent<TD::Bullet>(), {{"_damage", damage}});
    tower->OnParticleCollision(gun);
  }

  float MonsterSize() const { return monster->GetComponent<Game::Player::BaseCharacter>()->Size(); }
  // The monster's collider tagged `tag` touches `enemy`, as the physics step tells it.
  void Touch(Enemy& enemy, const char* tag) {
    engine::GameObject& part = world.Create(tag, &monster->GetTransform());
    part.SetTag(tag);
    engine::Collision c;
    c.collider = &part.AddComponent<engine::SphereCollider>();
    c.object = &part;
    c.bodyObject = monster;
    enemy.OnCollisionEnter(c);
  }
  // A volume of the monster's attacks with `tag` reaches `enemy`.
  void Volume(Enemy& enemy, const char* tag) {
    engine::GameObject& volume = world.Create(tag, &monster->GetTransform());
    volume.SetTag(tag);
    auto& trigger = volume.AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    enemy.OnTriggerEnter(trigger);
  }
  // A particle of the monster's attacks reaches `enemy`.
  void Particle(Enemy& enemy) {
    engine::GameObject& emitter = world.Create("Breath", &monster->GetTransform());
    emitter.SetTag(Enemy::PLAYER_TAG);
    enemy.OnParticleCollision(emitter);
  }

  void Run(float seconds) { world.StepSeconds(seconds, kFrame); }

  engine::MemoryPreferences prefs;
  mutable engine::testing::TestWorld world{"Level_TD"};
  engine::GameObject* monster = nullptr;
  RecordingHp* hp = nullptr;
  TD::Tower* tower = nullptr;
  std::vector<engine::GameObject*> points;
  std::vector<engine::GameObject*> starsEmpty, starsFull;
  RecordingCount* count = nullptr;
  RecordingWin* win = nullptr;
  RecordingFail* fail = nullptr;
  UI::Stars* stars = nullptr;
  UI::AddMoneyPanel* money = nullptr;
  engine::CanvasGroup* gameScreen = nullptr;
  LevelManager* manager = nullptr;
};

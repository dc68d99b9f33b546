// Knocking down the city's buildings and props: which contacts do it, that it happens once, what
// it leaves behind and reports, and the coins and chests that fly off to their holders and pay.

#include "game/city/destructibles/destroyable_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/resources/resources.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "game/city/destructibles/chest_drop.h"
#include "game/city/destructibles/crusher.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/destructibles/mesh_destroyer.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/city/player/point_holder.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/tower_defence/td_level_state.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/progress_bar.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/content.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::DestroyableObjects::ChestDrop;
using Game::DestroyableObjects::DestroyableObject;
using Game::DestroyableObjects::DontCollidingWithPlayer;
using Game::DestroyableObjects::DropFlight;
using Game::DestroyableObjects::MoneyDrop;
using UI::ProgressBar;

// Catalogue positions: the gargoyle (no luck) and the mushroom (luck 15).
constexpr int kGargoyle = 2;
constexpr int kMushroom = 11;

// Provides a headless city level with a progress bar, a money panel and one holder for each kind
// of drop. Tests add a monster with Summon and targets with Building, then either pass contacts in
// by hand or let the physics find them.
class DestroyableTest : public ::testing::Test {
 protected:
  DestroyableTest() {
    folder = std::filesystem::path(::testing::TempDir()) / "vexmoor_destroyable";
    // The clip is written before the services receive the folder, so the file is already there
    // when the sound is looked up.
    WriteClip(DropFlight::ARRIVAL_SOUND);
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless({folder, VEXMOOR_ASSETS_DIR}, &prefs));
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    Core::Tools::Saves::SaveManager::Load();
    Core::Audio::AudioController::Init();
    bar = &world.CreateWith<ProgressBar>("Bar");
    panel = &world.CreateWith<UI::AddMoneyPanel>("AddMoneyPanel");
    // The two holders stand on opposite sides, at x = 10 and x = -10, so the sign of a drop's
    // final x shows which one it flew to.
    moneyHolder = &Holder<Game::Player::MoneyHolder>("MoneyHolder", {10, 0, 0});
    chestHolder = &Holder<Game::Player::ChestHolder>("ChestHolder", {-10, 0, 0});
  }
  ~DestroyableTest() override { engine::StaticReset::ResetAll(); }

  // Writes a constant mono clip under the path where the audio looks for non-localized sounds. At
  // 8000 samples per second, 8000 samples last one second, a length the timing tests count on. The
  // temporary stream closes at the end of its statement, so the file is complete on return.
  void WriteClip(const std::string& name) {
    const std::filesystem::path file = folder / "Audio/NonLocalizedSounds" / (name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    engine::WavData wav;
    wav.sampleRate = 8000;
    wav.channels = 1;
    wav.samples.assign(8000, 1000);  // a second
    std::ofstream(file, std::ios::binary) << engine::EncodeWav(wav);
  }

  // Builds a holder whose target is a separate child named "Point", wired in through the "_point"
  // field. The holder itself stays at the origin, and tests find the child by name to move the
  // target during a flight.
  template <class Kind>
  GameObject& Holder(const std::string& name, const Vector3& point) {
    GameObject& holder = world.Create(name);
    GameObject& anchor = world.Create("Point", &holder.GetTransform());
    anchor.GetTransform().SetPosition(point);
    engine::SetFields(holder.AddComponent<Kind>(), {{"_point", anchor}});
    return holder;
  }

  // Dereferences the result at once, so the name must be one that the registered content can
  // build.
  GameObject& Prefab(const char* name) {
    return *world.GetWorld().Get<engine::Resources>()->InstantiatePrefab(name, world.GetScene());
  }

  // The summoned monster, with an attack collider in front of its body.
  void Summon(int monster = kGargoyle) {
    // The catalogue position goes into the buffer before the prefab is built. The luck test
    // depends on this entry to get the mushroom's 15.
    Core::Tools::BufferManager::Add("CurrentMonster", monster);
    GameObject& root = Prefab(Scenes::City::MONSTER_PREFAB);
    // Without the progress bar its size stays put while the tests knock things down.
    monsterBody = root.GetComponent<Game::Player::BaseCharacter>();
    // The attack collider has no rigidbody of its own. It is a child of the monster, so a contact
    // through it still belongs to the monster's body, which is how Touch describes it.
    attack = &world.Create("Attack", &root.GetTransform());
    attack->SetTag(DestroyableObject::PLAYER_ATTACK_COLLIDER_TAG);
    attack->GetTransform().SetLocalPosition({0.45f, 0.45f, 0});  // flush with the body's side
    attack->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.4f));
    world.Step();
  }

  // A destructible under a street, with its crashed and burnt versions asleep below it.
  DestroyableObject& Building(float sizeForCrash, bool crashable = true, bool burning = true,
                              float dropRate = 100, int prize = 10) {
    // Every target is built at the same spot under the street, so the tests can check by parent
    // and position that the version left behind took the object's place. Callers step the world
    // once afterwards to let the object register before they touch it.
    GameObject& object = world.Create("Building", &street->GetTransform());
    object.SetTag(DestroyableObject::TAG);
    object.GetTransform().SetPosition({3, 0, 4});
    object.AddComponent<engine::BoxCollider>();
    GameObject& crashed = world.Create("Crashed", &object.GetTransform());
    crashed.SetActive(false);
    GameObject& burned = world.Create("Burned", &object.GetTransform());
    burned.SetActive(false);
    auto& destroyable = object.AddComponent<DestroyableObject>();
    // The default drop rate of 100 makes a prize certain, so tests that count drops don't depend
    // on chance.
    engine::SetFields(destroyable, {{"_moneyPrize", prize},
                                    {"_moneyDropRate", dropRate},
                                    {"_isPercentElement", true},
                                    {"_isCrashableObject", crashable},
                                    {"_sizeForCrash", sizeForCrash},
                                    {"_crashedObject", crashed},
                                    {"_isBurningObject", burning},
                                    {"_burnedObject", burned}});
    return destroyable;
  }

  // A contact as the physics reports it: `part` touched, belonging to the body of `body`.
  static engine::Collision Touch(GameObject& part, GameObject& body) {
    // The part touched and the body it belongs to can differ: for an attack, the collider comes
    // from the attack object and the rigidbody from the monster. For a plain body contact both
    // arguments are the same object.
    engine::Collision c;
    c.collider = part.GetComponent<engine::Collider>();
    c.rigidbody = body.GetComponent<engine::Rigidbody>();
    c.object = &part;
    c.bodyObject = &body;
    return c;
  }

  std::vector<MoneyDrop*> Drops() { return world.GetScene().FindObjectsOfType<MoneyDrop>(); }

  // Declared before the world so that it outlives it, since the world's services hold a pointer to
  // it.
  engine::MemoryPreferences prefs;
  std::filesystem::path folder;
  engine::testing::TestWorld world{"Level_1"};
  ProgressBar* bar = nullptr;
  UI::AddMoneyPanel* panel = nullptr;
  GameObject* moneyHolder = nullptr;
  GameObject* chestHolder = nullptr;
  // The initializer uses the world, so this member must stay declared after it. It runs before the
  // constructor's body, which means the street exists before the services are installed.
  GameObject* street = &world.Create("Street");
  Game::Player::BaseCharacter* monsterBody = nullptr;
  GameObject* attack = nullptr;
};

// An enemy that can crush buildings. It adds no behaviour: being a Crusher is what sets it apart
// from the jeep in the contact test, which has the same tag, collider and rigidbody but destroys
// nothing.
class Tank : public engine::Component, public Game::DestroyableObjects::Crusher {};

// Runs each row against a fresh target and checks separately whether it was destroyed and whether
// it was paid for. The two differ for the tank, which knocks a building down without any credit to
// the player.
TEST_F(DestroyableTest, ContactRulesInTheirOrder) {
  enum class By { Body, Attack, Tank, OtherEnemy, Fire, NotFire };
  enum class Flag { None, Paused, TDPaused, TDFinished };
  struct Case {
    const char* name;
    By by;
    float size;  // the monster's size against a _sizeForCrash of 1
    bool crashable, burning;
    Flag flag;
    bool destroyed, paid;
  };
  // A size of exactly 1.0 is enough, so the comparison includes equality. An attack counts for one
  // and a half times the body's size: 0.7 becomes 1.05 and destroys, while 0.6 becomes 0.9 and
  // does not. Fire ignores both size and the crashable flag, and any of the three level flags
  // blocks the contact.
  const Case cases[] = {
      {"small body", By::Body, 0.7f, true, true, Flag::None, false, false},
      {"body big enough", By::Body, 1.0f, true, true, Flag::None, true, true},
      {"small attack reaches 1.05", By::Attack, 0.7f, true, true, Flag::None, true, true},
      {"attack too small", By::Attack, 0.6f, true, true, Flag::None, false, false},
      {"not crashable", By::Body, 2.0f, false, true, Flag::None, false, false},
      {"tank", By::Tank, 0.1f, true, true, Flag::None, true, false},
      {"enemy that is no tank", By::OtherEnemy, 0.1f, true, true, Flag::None, false, false},
      {"fire on a burnable", By::Fire, 0.1f, false, true, Flag::None, true, true},
      {"fire on one that does not burn", By::Fire, 0.1f, true, false, Flag::None, false, false},
      {"a trigger that is no fire", By::NotFire, 0.1f, true, true, Flag::None, false, false},
      {"paused", By::Body, 2.0f, true, true, Flag::Paused, false, false},
      {"tower defence paused", By::Body, 2.0f, true, true, Flag::TDPaused, false, false},
      {"tower defence finished", By::Fire, 2.0f, true, true, Flag::TDFinished, false, false},
  };
  Summon();
  const float monsterSize = monsterBody->Size();
  // The rows divide this size to get their thresholds. With a size of 0 every threshold would be 0
  // and the size rows would prove nothing.
  ASSERT_GT(monsterSize, 0);
  GameObject& monster = monsterBody->GetGameObject();
  GameObject& tank = world.Create("Tank");
  tank.SetTag(DestroyableObject::ENEMY_TAG);
  tank.AddComponent<engine::BoxCollider>();
  tank.AddComponent<engine::Rigidbody>();
  tank.AddComponent<Tank>();
  GameObject& jeep = world.Create("Jeep");
  jeep.SetTag(DestroyableObject::ENEMY_TAG);
  jeep.AddComponent<engine::BoxCollider>();
  jeep.AddComponent<engine::Rigidbody>();
  GameObject& fire = world.Create("Fire");
  fire.SetTag(DestroyableObject::FIRE_TAG);
  fire.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
  GameObject& ice = world.Create("Ice");
  ice.SetTag("Ice");
  ice.AddComponent<engine::SphereCollider>().SetIsTrigger(true);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scales the threshold instead of the monster. For a row size of 0.7 the target needs
    // monsterSize / 0.7, so the monster has 0.7 of what is required, whatever its real size is.
    DestroyableObject& d = Building(monsterSize / c.size, c.crashable, c.burning);
    // The handle and both versions are fetched now because the destructible cannot be asked for
    // them once it has been destroyed.
    const engine::Handle<GameObject> object = d.GetGameObject();
    GameObject* crashed = d.CrashedObject();
    GameObject* burned = d.BurnedObject();
    world.Step();  // registered
    // The counter keeps growing from row to row within this one test, so each row compares against
    // its own starting value.
    const int before = ProgressBar::GetCounterCount(ProgressBar::BUILDINGS);
    const float progress = bar->Progress();
    // Set only after the registering step, so that a pause affects the contact and not the setup.
    Game::LevelManager::SetIsPaused(c.flag == Flag::Paused);
    TD::LevelState::SetIsPaused(c.flag == Flag::TDPaused);
    TD::LevelState::SetIsFinished(c.flag == Flag::TDFinished);
    switch (c.by) {
      case By::Body:
        d.OnCollisionEnter(Touch(monster, monster));
        break;
      case By::Attack:
        d.OnCollisionEnter(Touch(*attack, monster));
        break;
      case By::Tank:
        d.OnCollisionEnter(Touch(tank, tank));
        break;
      case By::OtherEnemy:
        d.OnCollisionEnter(Touch(jeep, jeep));
        break;
      case By::Fire:
        d.OnTriggerEnter(*fire.GetComponent<engine::Collider>());
        break;
      case By::NotFire:
        d.OnTriggerEnter(*ice.GetComponent<engine::Collider>());
        break;
    }
    world.Step();
    // Cleared before the checks so that a paused or finished level cannot leak into the next row.
    Game::LevelManager::Reset();
    TD::LevelState::Reset();
    EXPECT_EQ(object.Get() == nullptr, c.destroyed);
    // Fire leaves the burnt version and every other cause leaves the crashed one.
    GameObject* left = c.by == By::Fire ? burned : crashed;
    if (c.destroyed) {
      ASSERT_NE(left, nullptr) << "the version left behind outlives the object";
      EXPECT_TRUE(left->ActiveSelf());
      // The version has been moved from the object to the object's own parent. Had it stayed a
      // child, it would have gone down with the object.
      EXPECT_EQ(left->GetTransform().Parent(), &street->GetTransform());
      EXPECT_NEAR(left->GetTransform().Position().z, 4, 1e-5f);
    }
    const int completed = ProgressBar::GetCounterCount(ProgressBar::BUILDINGS) - before;
    EXPECT_EQ(completed, c.paid ? 1 : 0);
    EXPECT_EQ(bar->Progress() > progress, c.paid);
    // Rows that expect survival leave their target standing, so it is removed before the next one
    // is built on the same spot.
    if (object.Get()) engine::Destroy(*object.Get());
    world.Step();
  }
}

// Hands a destructible the monster's body and its attack collider in one physics step, as the
// physics does when both touch it at once.
class BothAtOnce : public engine::Component {
 public:
  // Delivers the stored contacts back to back within a single call, leaving no world step between
  // them in which the first could finish its work.
  void FixedUpdate() override {
    if (DestroyableObject* d = target.Get()) {
      for (const engine::Collision& c : contacts) d->OnCollisionEnter(c);
      // Clearing the target makes this a one-time delivery, although the test steps the world more
      // than once.
      target = nullptr;
    }
  }
  engine::Handle<DestroyableObject> target;
  std::vector<engine::Collision> contacts;
};

TEST_F(DestroyableTest, BodyAndAttackTogetherInOneStepDestroyAndPayOnce) {
  Summon();
  DestroyableObject& d = Building(1);
  world.Step();
  GameObject& monster = monsterBody->GetGameObject();
  auto& both = world.CreateWith<BothAtOnce>("Both");
  both.target = d;
  both.contacts = {Touch(monster, monster), Touch(*attack, monster)};
  world.Step(2);
  // One building counted and one drop found mean that the second contact added nothing. With a
  // drop rate of 100, a second payment would have shown up as a second drop.
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::BUILDINGS), 1);
  EXPECT_EQ(Drops().size(), 1u);
}

// The kit's house, walked into by a monster big enough: the physics reports the touch, the house
// goes and its crashed version breaks into pieces where it stood.
TEST_F(DestroyableTest, AKitBuildingTouchedByTheMonsterShattersIntoEightPieces) {
  Summon();
  GameObject& house = Prefab(Scenes::City::HOUSE.prefab.data());
  auto* d = house.GetComponent<DestroyableObject>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(house.CompareTag(DestroyableObject::TAG));
  // Replaces the kit's own threshold with one the summoned monster meets, so the test does not
  // depend on how the house is tuned.
  engine::SetFields(*d, {{"_sizeForCrash", 1.0f}});
  ASSERT_NE(d->CrashedObject(), nullptr);
  ASSERT_NE(d->CrashedObject()->GetComponent<Game::DestroyableObjects::MeshDestroyer>(), nullptr);
  // An offset of only 0.4 puts the house against the monster, so the contact comes from the
  // physics and not from a hand-made Touch.
  house.GetTransform().SetPosition(monsterBody->GetTransform().Position() + Vector3(0.4f, 0, 0));
  const engine::Handle<GameObject> handle = house;
  world.Step(4);
  EXPECT_EQ(handle.Get(), nullptr);
  // The pieces are recognised by the component they carry, so counting those components counts the
  // pieces.
  EXPECT_EQ(world.GetScene().FindObjectsOfType<DontCollidingWithPlayer>().size(), 8u);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::BUILDINGS), 1);
}

// The kit: every piece leaves a version behind (buildings one that shatters), every piece that
// burns a charred one, and a taller building needs a bigger monster.
TEST_F(DestroyableTest, EveryKitPieceHasItsVersionsAndTallerBuildingsNeedABiggerMonster) {
  // Counts the buildings seen, so that the height comparison cannot pass merely because the
  // catalogue held none.
  int buildings = 0;
  for (const Scenes::City::CityPiece* piece : Scenes::City::CITY_PIECES) {
    SCOPED_TRACE(piece->prefab);
    // Prefab takes a C string. The temporary string lives until the call returns, which is long
    // enough.
    GameObject& object = Prefab(std::string(piece->prefab).c_str());
    auto* d = object.GetComponent<DestroyableObject>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsCrashableObject());
    ASSERT_NE(d->CrashedObject(), nullptr);
    EXPECT_FALSE(d->CrashedObject()->ActiveSelf()) << "asleep until used";
    const bool shatters =
        d->CrashedObject()->GetComponent<Game::DestroyableObjects::MeshDestroyer>() != nullptr;
    // Checked in both directions: a building must shatter, and a prop must not.
    EXPECT_EQ(shatters, piece->kind == Scenes::City::PieceKind::Building);
    EXPECT_EQ(d->IsBurningObject(), piece->isBurningObject);
    EXPECT_EQ(d->BurnedObject() != nullptr, piece->isBurningObject);
    if (piece->kind != Scenes::City::PieceKind::Building) continue;
    ++buildings;
    // Compares every pair of buildings, so the order of the catalogue does not matter. Only a
    // strictly taller building must need a strictly bigger monster; equal heights are left free.
    for (const Scenes::City::CityPiece* other : Scenes::City::CITY_PIECES) {
      if (other->kind == Scenes::City::PieceKind::Building && other->height > piece->height) {
        EXPECT_GT(other->sizeForCrash, piece->sizeForCrash) << other->prefab;
      }
    }
  }
  EXPECT_GE(buildings, 6);
}

TEST_F(DestroyableTest, APrizeDropsAtItsRateAndTheProgressMovesEitherWay) {
  Summon();
  // Rates of 0 and 100 take chance out of the test. GivePrize is called directly, so no contact is
  // involved and the object is still there to be removed by hand afterwards.
  for (const float rate : {0.0f, 100.0f}) {
    SCOPED_TRACE(rate);
    DestroyableObject& d = Building(1, true, true, rate, 10);
    world.Step();
    const int before = ProgressBar::GetCounterCount(ProgressBar::BUILDINGS);
    d.GivePrize();
    EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::BUILDINGS), before + 1);
    // A drop of nothing is gone by the end of its frame.
    world.Step();
    const auto drops = Drops();
    ASSERT_EQ(drops.size(), rate > 0 ? 1u : 0u);
    if (rate > 0) {
      // The default monster is the gargoyle, which has no luck, so the prize of 10 stays 10.
      EXPECT_EQ(drops[0]->Count(), 10);
      EXPECT_NEAR(drops[0]->GetTransform().Position().x, 3, 1e-5f) << "dropped where it stood";
      engine::Destroy(drops[0]->GetGameObject());
    }
    engine::Destroy(d.GetGameObject());
    world.Step();
  }
  // Three seconds is longer than the wait and the flight together, about 1.9 s, so a drop that had
  // been left behind would have paid by now.
  world.StepSeconds(3);
  EXPECT_EQ(panel->Money(), 0) << "the drops were removed before they arrived";
}

// The paid amount is money * (1 + luck / 100), rounded with halves going to the even number: 10 at
// 25 gives 12.5 and pays 12, 9 at 50 gives 13.5 and pays 14, and 27 at 50 gives 40.5 and pays 40.
// Below a half it rounds down, as 3 at 15 gives 3.45 and pays 3.
TEST_F(DestroyableTest, LuckRaisesTheCountWithHalvesToEven) {
  struct Case {
    int money;
    float luck;
    int paid;
  };
  for (const Case c : {Case{10, 25, 12}, Case{10, 50, 15}, Case{9, 50, 14}, Case{27, 50, 40},
                       Case{10, 0, 10}, Case{3, 15, 3}})
    EXPECT_EQ(MoneyDrop::WithLuck(c.money, c.luck), c.paid) << c.money << " at " << c.luck;
  // The luck is the summoned monster's.
  Summon(kMushroom);
  EXPECT_FLOAT_EQ(MoneyDrop::CurrentLuck(), 15);
  MoneyDrop* drop = MoneyDrop::Place(MoneyDrop::PREFAB, *street);
  ASSERT_NE(drop, nullptr);
  drop->Init(20);
  // Init applies the luck itself: 20 with a luck of 15 becomes 23.
  EXPECT_EQ(drop->Count(), 23);
}

TEST_F(DestroyableTest, TheCoinBurstShowsMoreCoinsForMoreMoney) {
  // The values sit on both sides of the steps: 2 and 3, 17 and 18, 25 and 26. The pair 18 and 25
  // shows that the burst stays at 7 between two of them.
  const int counts[] = {2, 3, 17, 18, 25, 26};
  const int shown[] = {1, 2, 5, 7, 7, 10};
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    MoneyDrop* drop = MoneyDrop::Place(MoneyDrop::PREFAB, *street);
    ASSERT_NE(drop, nullptr);
    drop->Init(counts[i]);
    auto* coins = drop->GetGameObject().GetTransform().Find("Coins");
    ASSERT_NE(coins, nullptr);
    const auto* burst = coins->GetGameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(burst->Emission().bursts.at(0).count, shown[i]) << counts[i];
  }
}

// One drop of 10 coins from (0, 0, 0) to the money holder at (10, 0, 0): it shows its effect for a
// second of real time, flies there in 0.9 s of game time following the holder, pays and goes a
// second later. A slow motion at half speed stretches the flight only.
TEST_F(DestroyableTest, ACoinDropWaitsFliesToItsHolderPaysAndGoes) {
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    world.GetWorld().GetTime().SetTimeScale(timeScale);
    const int money = panel->Money();
    MoneyDrop* drop = MoneyDrop::Place(MoneyDrop::PREFAB, *street);
    ASSERT_NE(drop, nullptr);
    const engine::Handle<GameObject> handle = drop->GetGameObject();
    drop->Init(10);
    engine::Transform& t = drop->GetTransform();
    // Stops 0.05 s short of the one-second wait, so the drop must still be where it was placed,
    // already detached from the street but not yet given to the holder.
    world.StepSeconds(0.95f);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_NEAR(t.Position().x, 0, 1e-5f);
    // The 0.1 s ends the wait and starts the flight; the rest is divided by the time scale because
    // the flight runs on game time. At full speed 0.5 s of the 0.9 s have been flown, and at half
    // speed 0.95 s of real time make 0.475 s.
    world.StepSeconds(0.1f + 0.45f / timeScale);  // about half-way, in game time
    EXPECT_EQ(t.Parent(), &moneyHolder->GetTransform());
    EXPECT_GT(t.Position().x, 3);
    EXPECT_LT(t.Position().x, 9.5f);
    // The holder moves: the drop goes where it is now.
    moneyHolder->GetTransform().Find("Point")->SetPosition({10, 0, 6});
    // Nothing is paid while the coins are in the air.
    EXPECT_EQ(panel->Money(), money);
    // Brings the flight to 1.0 s of game time at full speed and 0.975 s at half speed, both past
    // the 0.9 s it needs.
    world.StepSeconds(0.5f / timeScale);
    EXPECT_NEAR(t.Position().z, 6, 1e-4f);
    EXPECT_EQ(panel->Money(), money + 10);
    EXPECT_EQ(Core::Audio::AudioController::FindPlayers(DropFlight::ARRIVAL_SOUND).size(), 1u);
    // Not divided by the time scale, since the last second runs on real time. The drop landed 0.1
    // s or 0.15 s before this wait, so 0.9 s or 0.95 s have now passed and it is still there; the
    // next 0.2 s take it over the limit.
    world.StepSeconds(0.8f);
    EXPECT_NE(handle.Get(), nullptr);
    world.StepSeconds(0.2f);
    EXPECT_EQ(handle.Get(), nullptr);
    // Puts the target back for the second pass, which expects to fly to the original point.
    moneyHolder->GetTransform().Find("Point")->SetPosition({10, 0, 0});
    world.StepSeconds(1);  // the sound ends
  }
}

// Both passes expect the same total of five: four looping players plus the arrival's own, or five
// looping players and nothing added.
TEST_F(DestroyableTest, NoArrivalSoundWhileFiveAlreadyPlay) {
  for (const int playing : {4, 5}) {
    SCOPED_TRACE(playing);
    std::vector<Core::Audio::AudioPlayer*> players;
    // The players loop because the clip lasts only one second and they must still be playing when
    // the drop lands, about 1.9 s later.
    for (int i = 0; i < playing; ++i)
      players.push_back(&Core::Audio::AudioController::CreatePlayer(DropFlight::ARRIVAL_SOUND)
                             ->SetLoop(true)
                             .Play());
    MoneyDrop* drop = MoneyDrop::Place(MoneyDrop::PREFAB, *street);
    drop->Init(1);
    // Just past the landing at 1.9 s, so an arrival sound that was started is still playing when
    // it is counted.
    world.StepSeconds(1.95f);
    // Four playing leave room for the arrival's; five do not.
    EXPECT_EQ(Core::Audio::AudioController::FindPlayers(DropFlight::ARRIVAL_SOUND).size(), 5u);
    for (Core::Audio::AudioPlayer* player : players) player->Stop();
    // Lets the arrival's one-second clip run out and the landed drop disappear, so the second pass
    // starts from silence.
    world.StepSeconds(2);
  }
}

TEST_F(DestroyableTest, AChestDropFliesToTheChestHolderAndPaysNothing) {
  ChestDrop* chest = ChestDrop::Place(*street);
  ASSERT_NE(chest, nullptr);
  const engine::Handle<GameObject> handle = chest->GetGameObject();
  chest->Init();
  // Long enough for the wait and the flight but short of the last second after landing, so the
  // chest can still be inspected at its holder.
  world.StepSeconds(2);
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_EQ(chest->GetTransform().Parent(), &chestHolder->GetTransform());
  EXPECT_NEAR(chest->GetTransform().Position().x, -10, 1e-4f);
  EXPECT_EQ(panel->Money(), 0);
  // The arrival sound plays for a chest as it does for coins, even though no money is added.
  EXPECT_EQ(Core::Audio::AudioController::FindPlayers(DropFlight::ARRIVAL_SOUND).size(), 1u);
  world.StepSeconds(1);
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace

// Stickmen killed by the monster's touch: by its body, its melee colliders and its particles, and
// what each death pays; the level's pause and end spare them.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "crowd_fixture.h"
#include "engine/device/headless_device.h"
#include "engine/physics/collision.h"
#include "game/core/audio/audio_controller.h"

namespace {

class StickmenDeathTest : public CrowdFixture {
 protected:
  StickmenDeathTest() {
    Core::Audio::AudioController::Init();
    // A phone, whose vibrator the deaths pop.
    world.GetWorld().Get<engine::HeadlessDevice>()->SetMobile(true);
    attack = &world.Create("Claw", &monster->GetTransform());
    attack->SetTag(Stickmen::ATTACK_TAG);
    attack->AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    untagged = &world.Create("Tail", &monster->GetTransform());
    untagged->AddComponent<engine::SphereCollider>();
    breath = &world.Create("Breath", &monster->GetTransform());
    breath->SetTag(Stickmen::PLAYER_TAG);
  }

  // The monster's collider on `part` touches the stickman, as the physics step tells it.
  static void Touch(Stickmen& stickmen, engine::GameObject& part, engine::GameObject& body) {
    engine::Collision c;
    c.collider = part.GetComponent<engine::Collider>();
    c.object = &part;
    c.bodyObject = &body;
    stickmen.OnCollisionEnter(c);
  }


 public:
  // For the table's cases.
  using CrowdFixture::monster;
  engine::GameObject* attack = nullptr;
  engine::GameObject* untagged = nullptr;
  engine::GameObject* breath = nullptr;
};

TEST_F(StickmenDeathTest, TheMonstersTouchesKillAndEachDeathCountsOnceAndPays) {
  ASSERT_GE(monster->GetComponent<Game::Player::BaseCharacter>()->Size(), 1.0f);
  struct Case {
    const char* what;
    void (*hit)(StickmenDeathTest&, Stickmen&);
    bool dies;
  };
  const Case cases[] = {
      {"crushed by the body",
       [](StickmenDeathTest& t, Stickmen& s) { Touch(s, *t.monster, *t.monster); }, true},
      {"struck by a melee collider",
       [](StickmenDeathTest& t, Stickmen& s) {
         s.OnTriggerEnter(*t.attack->GetComponent<engine::Collider>());
       },
       true},
      {"splashed by the monster's particles",
       [](StickmenDeathTest& t, Stickmen& s) { s.OnParticleCollision(*t.breath); }, true},
      {"brushed by an untagged part",
       [](StickmenDeathTest& t, Stickmen& s) { Touch(s, *t.untagged, *t.monster); }, false},
      {"particles of something else",
       [](StickmenDeathTest& t, Stickmen& s) { s.OnParticleCollision(*t.untagged); }, false},
  };
  auto* device = world.GetWorld().Get<engine::HeadlessDevice>();
  ASSERT_NE(device, nullptr);
  Group& group = Crowd({0, 0, 0}, static_cast<int>(std::size(cases)));
  // The group goes with its last stickman: only a live one is left to unsubscribe from.
  const engine::Handle<Group> held(group);
  int deaths = 0, changes = 0;
  auto token = group.OnChangedCount.Subscribe([&] { ++changes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stickmen& victim = *group.Info().front().stickmen;
    int raised = 0;
    auto death = victim.OnDeath.Subscribe([&](Stickmen&) { ++raised; });
    const std::size_t buzzes = device->Vibrations().size();
    c.hit(*this, victim);
    EXPECT_EQ(raised, c.dies ? 1 : 0);
    deaths += c.dies ? 1 : 0;
    EXPECT_EQ(tally->Count(), deaths);
    EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), deaths);
    EXPECT_EQ(changes, deaths);
    EXPECT_EQ(device->Vibrations().size(), buzzes + (c.dies ? 1u : 0u));
    if (!c.dies) {
      victim.OnDeath.Unsubscribe(death);
      // Out of the way of the next case: counted as if it had died.
      victim.OnDeath.Raise(victim);
      ++deaths;
      tally->AddStickmen();
    }
    world.Step(1, kFrame);
  }
  if (Group* alive = held.Get()) alive->OnChangedCount.Unsubscribe(token);
}

TEST_F(StickmenDeathTest, APausedOrFinishedLevelSparesThem) {
  Group& group = Crowd({0, 0, 0}, 1);
  Stickmen& s = *group.Info().front().stickmen;
  for (int which = 0; which < 2; ++which) {
    Game::LevelManager::SetIsPaused(which == 0);
    Game::LevelManager::SetIsFinished(which == 1);
    Touch(s, *monster, *monster);
    EXPECT_FALSE(s.IsDead()) << which;
  }
  Game::LevelManager::Reset();
  Touch(s, *monster, *monster);
  EXPECT_EQ(tally->Count(), 1);
}

TEST_F(StickmenDeathTest, VibroOffKillsWithoutABuzz) {
  Core::Tools::Saves::SaveManager::SetBool("Vibro", false);
  Group& group = Crowd({0, 0, 0}, 1);
  Stickmen& s = *group.Info().front().stickmen;
  Touch(s, *monster, *monster);
  EXPECT_EQ(tally->Count(), 1);
  EXPECT_TRUE(world.GetWorld().Get<engine::HeadlessDevice>()->Vibrations().empty());
}

// Twelve crushed in one frame draw among six shouts: each shout starts once at most, all twelve
// die and all are paid.
TEST_F(StickmenDeathTest, ACrowdCrushedAtOnceStartsEachDeathSoundOnce) {
  Group& group = Crowd({0, 0, 0}, 12);
  for (Stickmen* s : Members(group)) Touch(*s, *monster, *monster);
  EXPECT_EQ(tally->Count(), 12);
  std::map<std::string, int> players;
  for (Core::Audio::AudioPlayer* player : Core::Audio::AudioController::Players())
    if (player->AudioClip()) ++players[player->AudioClip()->Name()];
  int shouts = 0;
  for (const char* name : Stickmen::DEATH_SOUNDS) {
    EXPECT_LE(players[name], 1) << name;
    shouts += players[name];
  }
  EXPECT_GE(shouts, 1);
}

}  // namespace

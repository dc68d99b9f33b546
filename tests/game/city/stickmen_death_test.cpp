// Stickmen killed by the monster's touch: by its body, its melee colliders and its particles, and
// what each death pays; the level's pause and end spare them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "crowd_fixture.h"
#include "engine/device/headless_device.h"
#include "engine/physics/collision.h"
#include "game/city/destructibles/money_drop.h"
#include "game/core/audio/audio_controller.h"
#include "scenes/city/city_effects.h"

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

  std::vector<Game::DestroyableObjects::MoneyDrop*> Drops() const {
    return world.GetScene().FindObjectsOfType<Game::DestroyableObjects::MoneyDrop>();
  }
  std::size_t MoneyDrops() const { return Drops().size(); }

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
    const std::size_t drops = MoneyDrops();
    c.hit(*this, victim);
    EXPECT_EQ(MoneyDrops(), drops + (c.dies ? 1u : 0u));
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

// The monster's volumes by their tags: what each does to a stickman at once and a little later,
// what it pays and how it counts.
class StickmenVolumeTest : public StickmenDeathTest {
 protected:
  StickmenVolumeTest() { Prefab(Scenes::City::CITY_EFFECTS_PREFAB); }

  engine::Collider& Volume(const char* tag) {
    engine::GameObject& volume = world.Create(tag, &monster->GetTransform());
    volume.SetTag(tag);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    return box;
  }
  static engine::Color BodyColor(const Stickmen& s) {
    return s.Mesh().front()->SharedMaterial()->GetColor();
  }
};

TEST_F(StickmenVolumeTest, EachVolumeKillsOrHoldsTheStickmanInItsOwnWay) {
  struct Case {
    const char* tag;
    // Right after the touch (twice).
    bool deadAtOnce, countedAtOnce, paidAtOnce;
    // FREEZE_TIME and a little later.
    bool goneLater, paidLater;
    engine::Color tint;  // the body's colour half a second on
  };
  const Case cases[] = {
      {Stickmen::FIRE_TAG, true, true, true, false, true, {0, 0, 0, 1}},
      {Stickmen::ICE_TAG, false, false, false, false, false, {}},
      {Stickmen::ACID_TAG, false, false, false, true, true, {1, 0, 1, 1}},
      {Stickmen::STONE_TAG, false, true, false, false, false, {0.25f, 0.25f, 0.25f, 1}},
  };
  Group& group = Crowd({0, 0, 0}, static_cast<int>(std::size(cases)) + 1);
  // One who is never touched keeps the shared look.
  const Stickmen& bystander = *group.Info().back().stickmen;
  const engine::Color shared = BodyColor(bystander);
  int counted = 0, paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Stickmen& s = *group.Info().front().stickmen;
    const engine::Handle<Stickmen> held(s);
    int raised = 0;
    auto token = s.OnDeath.Subscribe([&](Stickmen&) { ++raised; });
    const std::size_t drops = MoneyDrops();
    engine::Collider& volume = Volume(c.tag);
    s.OnTriggerEnter(volume);
    s.OnTriggerEnter(volume);
    counted += c.countedAtOnce ? 1 : 0;
    paid += c.paidAtOnce ? 1 : 0;
    EXPECT_EQ(s.IsDead(), c.deadAtOnce);
    EXPECT_EQ(raised, c.countedAtOnce ? 1 : 0);
    EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), counted);
    EXPECT_EQ(tally->Count(), paid);
    EXPECT_EQ(MoneyDrops(), drops + (c.paidAtOnce ? 1u : 0u));
    if (c.tag == Stickmen::ICE_TAG) {
      EXPECT_TRUE(s.IsFreezed());
      EXPECT_EQ(s.AnimationSpeed(), 0);
    }
    float headHeight = 0;
    if (c.tag == Stickmen::FIRE_TAG) {
      for (const auto& limb : s.Ragdoll()) EXPECT_FALSE(limb->IsKinematic());
      headHeight = s.Ragdoll().front()->GetTransform().Position().y;
    }
    Run(0.55f);
    if (c.tag == Stickmen::FIRE_TAG) {
      EXPECT_EQ(held->Agent(), nullptr) << "a corpse runs nowhere";
      EXPECT_LT(held->Ragdoll().front()->GetTransform().Position().y, headHeight - 0.2f)
          << "the head falls as a body of its own";
    }
    if (c.tag != Stickmen::ICE_TAG && held) {
      const engine::Color now = BodyColor(*held);
      EXPECT_NEAR(now.r, c.tint.r, 0.02f);
      EXPECT_NEAR(now.g, c.tint.g, 0.02f);
      EXPECT_NEAR(now.b, c.tint.b, 0.02f);
    }
    Run(Stickmen::FREEZE_TIME);
    paid += c.paidLater && !c.paidAtOnce ? 1 : 0;
    counted += c.goneLater && !c.countedAtOnce ? 1 : 0;
    EXPECT_EQ(!held, c.goneLater);
    EXPECT_EQ(tally->Count(), paid);
    EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), counted);
    if (Stickmen* alive = held.Get()) {
      alive->OnDeath.Unsubscribe(token);
      if (c.tag == Stickmen::ICE_TAG) {
        EXPECT_FALSE(alive->IsFreezed()) << "thawed";
        EXPECT_EQ(alive->AnimationSpeed(), 1);
        // Out of the way of the next case, counted as if it had died.
        alive->OnDeath.Raise(*alive);
        ++counted;
      }
    }
  }
  EXPECT_EQ(BodyColor(bystander), shared) << "each tinted body has a material of its own";
}

// A living stickman is drawn in one piece that its run poses; burning it unfolds that piece into
// its limbs right where they were drawn, and they fall from there as bodies of their own.
TEST_F(StickmenVolumeTest, ABurntStickmanFallsApartFromThePoseItRanIn) {
  Group& group = Crowd({0, 0, 0}, 2);
  MonsterAt({4, 0, 0});
  Stickmen& s = *group.Info().front().stickmen;
  engine::PartsRenderer* figure = s.FigureRenderer();
  ASSERT_NE(figure, nullptr);
  engine::GameObject* body = figure->Source();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(figure->IsActiveAndEnabled());
  EXPECT_FALSE(body->ActiveInHierarchy()) << "no object per limb while it runs";
  // Its own figure runs, not the template's: the legs swing.
  const std::size_t leg = static_cast<std::size_t>(
      engine::PartsRenderer::PartIndex(body->GetTransform(), *body->GetTransform().Find("LegL")));
  float widest = 0;
  for (int frame = 0; frame < 8; ++frame) {
    world.Step(1, kFrame);
    widest = std::max(
        widest,
        2 * glm::degrees(std::acos(std::min(1.0f, std::abs(figure->GetPart(leg).rotation.w)))));
  }
  EXPECT_GT(widest, 20) << "a running stride";
  std::vector<engine::Vector3> drawn;
  const engine::Matrix4& root = s.GetTransform().LocalToWorldMatrix();
  for (const auto& limb : s.Ragdoll()) {
    const int part = engine::PartsRenderer::PartIndex(body->GetTransform(), limb->GetTransform());
    ASSERT_GE(part, 0);
    drawn.emplace_back(root * figure->PartMatrix(static_cast<std::size_t>(part))[3]);
  }
  s.OnTriggerEnter(Volume(Stickmen::FIRE_TAG));
  EXPECT_FALSE(figure->IsEnabled()) << "the one piece no longer draws";
  EXPECT_TRUE(body->ActiveInHierarchy());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(glm::distance(s.Ragdoll()[i]->GetTransform().Position(), drawn[i]), 0, 1e-4f)
        << "limb " << i << " starts where it was drawn";
    EXPECT_TRUE(s.Ragdoll()[i]->IsActiveAndEnabled());
  }
}

// A statue counts at once and pays nothing; crushing it later pays without counting it again.
TEST_F(StickmenVolumeTest, APetrifiedStickmanCountsOnceAndPaysWhenCrushed) {
  Group& group = Crowd({0, 0, 0}, 2);
  Stickmen& s = *group.Info().front().stickmen;
  s.OnTriggerEnter(Volume(Stickmen::STONE_TAG));
  ASSERT_TRUE(s.IsStoned());
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), 1);
  EXPECT_EQ(tally->Count(), 0);
  Run(1.0f);
  EXPECT_EQ(s.AnimationSpeed(), 0) << "the statue's animation has run down";
  engine::Handle<Stickmen> statue(&s);
  Touch(s, *monster, *monster);
  // The crushed statue may be gone at once: it is read through its handle only.
  EXPECT_TRUE(!statue.Get() || statue->IsDead());
  EXPECT_EQ(tally->Count(), 1);
  ASSERT_EQ(MoneyDrops(), 1u);
  using Game::DestroyableObjects::MoneyDrop;
  EXPECT_EQ(Drops().front()->Count(),
            MoneyDrop::WithLuck(Stickmen::STICKMEN_MONEY, MoneyDrop::CurrentLuck()))
      << "ten coins and the monster's luck";
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), 1);
  EXPECT_EQ(group.CountOfStickmens(), 1);
}

// A frozen stickman touched by the monster's body is crushed; a dissolving one crushed first
// never dies a second time.
TEST_F(StickmenVolumeTest, ACrushCutsAFreezeOrAnAcidShort) {
  Group& group = Crowd({0, 0, 0}, 3);
  Stickmen& frozen = *group.Info()[0].stickmen;
  Stickmen& dissolving = *group.Info()[1].stickmen;
  frozen.OnTriggerEnter(Volume(Stickmen::ICE_TAG));
  dissolving.OnTriggerEnter(Volume(Stickmen::ACID_TAG));
  Touch(frozen, *monster, *monster);
  Touch(dissolving, *monster, *monster);
  EXPECT_EQ(tally->Count(), 2);
  Run(Stickmen::FREEZE_TIME + 0.5f);
  EXPECT_EQ(tally->Count(), 2);
  EXPECT_EQ(ProgressBar::GetCounterCount(ProgressBar::STICKMENS), 2);
}

}  // namespace

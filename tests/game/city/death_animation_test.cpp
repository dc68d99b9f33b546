// The ink-splash effect: the body goes, the splash stays where it stood facing the camera, the
// ink spreads, fades and goes, and the effect follows it.

#include "game/city/crowds/death_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/static_reset.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/camera.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"

namespace {

using Game::Stickmens::DeathAnimation;

// The objects form a chain: the carrier holds the effect, and the effect holds the body, the splat
// and three inks. A test can therefore see what is cut loose from the carrier and what goes on its
// own.
class DeathAnimationTest : public ::testing::Test {
 protected:
  DeathAnimationTest() {
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({}, &prefs));
    engine::StaticReset::ResetAll();
    engine::GameObject& camera = world.Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 10, -10});
    carrier = &world.Create("Stickman");
    carrier->GetTransform().SetPosition({3, 0, 2});
    // The quarter turn keeps the camera check honest. A splash that merely kept its inherited
    // rotation would point along the x axis, far from the camera's direction.
    carrier->GetTransform().SetRotation(engine::math::Euler(0, 90, 0));
    effect = &world.Create("Splash", &carrier->GetTransform());
    body = &world.Create("Body", &effect->GetTransform());
    splash = &world.Create("Splat", &effect->GetTransform()).AddComponent<engine::Animator>();
    // Starts disabled so that finding it enabled later proves that StartSplashDeath switched it
    // on. The inks below start inactive for the same reason.
    splash->SetEnabled(false);
    sprite = &splash->GetGameObject().AddComponent<engine::SpriteRenderer>();
    std::vector<engine::FieldValue> inks;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& ink = world.Create("Ink", &effect->GetTransform());
      ink.SetActive(false);
      sprites.push_back(&ink.AddComponent<engine::SpriteRenderer>());
      inks.emplace_back(*sprites.back());
    }
    animation = &effect->AddComponent<DeathAnimation>();
    engine::SetFields(*animation, {{"_stickmen", *body},
                                   {"_splash", *splash},
                                   {"_splashSprite", *sprite},
                                   {"_sprites", inks}});
    world.Step();
  }
  ~DeathAnimationTest() override { engine::StaticReset::ResetAll(); }

  // Declared before the world, so it is destroyed after it: the services installed in the world
  // were given a pointer to these preferences.
  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::GameObject* carrier = nullptr;
  engine::GameObject* effect = nullptr;
  engine::GameObject* body = nullptr;
  engine::Animator* splash = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  std::vector<engine::SpriteRenderer*> sprites;
  DeathAnimation* animation = nullptr;
};

TEST_F(DeathAnimationTest, TheSplashStaysTheInkSpreadsFadesAndEverythingGoes) {
  const engine::Color ink{0.2f, 0.1f, 0.6f, 1};
  animation->SetColor(ink);
  EXPECT_EQ(sprite->GetColor(), ink);
  for (auto* s : sprites) EXPECT_EQ(s->GetColor(), ink);

  // Taken while both objects still exist. Once an object is destroyed its handle tests false,
  // whereas the raw pointers in the fixture could no longer be used to ask.
  const engine::Handle<engine::GameObject> bodyHandle(*body), effectHandle(*effect);
  animation->StartSplashDeath();
  EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
  EXPECT_LT(glm::length(effect->GetTransform().Position() - engine::Vector3(3, 0, 2)), 1e-4f);
  EXPECT_TRUE(splash->IsEnabled());
  const engine::Vector3 forward = splash->GetTransform().Forward();
  // From the splash at (3, 0, 2) to the camera at (0, 10, -10) is (-3, 10, -12). A dot product
  // above 0.99 allows about 8 degrees of error.
  EXPECT_GT(glm::dot(forward, glm::normalize(engine::Vector3(-3, 10, -12))), 0.99f)
      << "the splash faces the camera";
  // If the effect were still attached, moving the carrier would drag it along and the position
  // check below would fail.
  carrier->GetTransform().SetPosition({9, 0, 9});
  world.StepSeconds(DeathAnimation::SPREAD_TIME + 0.05f);
  EXPECT_FALSE(bodyHandle);
  EXPECT_LT(glm::length(effect->GetTransform().Position() - engine::Vector3(3, 0, 2)), 1e-4f)
      << "left where it fell";
  for (auto* s : sprites) {
    EXPECT_TRUE(s->GetGameObject().ActiveSelf());
    EXPECT_NEAR(s->Alpha(), 1, 1e-3f);
    const engine::Vector3 scale = s->GetTransform().LocalScale();
    EXPECT_GE(scale.x, DeathAnimation::MIN_INK_SIZE - 1e-3f);
    EXPECT_LE(scale.x, DeathAnimation::MAX_INK_SIZE + 1e-3f);
    EXPECT_NEAR(scale.y, scale.x / 2, 1e-3f);
    EXPECT_LE(std::abs(s->GetTransform().LocalPosition().x), DeathAnimation::INK_SPREAD);
  }
  // The ink starts fading INK_TIME after the start, the effect goes END_DELAY after that.
  world.StepSeconds(DeathAnimation::INK_TIME + DeathAnimation::END_DELAY -
                    DeathAnimation::SPREAD_TIME - 0.15f);
  EXPECT_TRUE(effectHandle) << "the effect outlives its ink a little";
  for (auto* s : sprites) EXPECT_LT(s->Alpha(), 0.5f);
  // The two waits so far add up to INK_TIME + END_DELAY - 0.1, so the effect was still alive just
  // above. Another 0.2 ends 0.1 past its time.
  world.StepSeconds(0.2f);
  EXPECT_FALSE(effectHandle);
}

}  // namespace

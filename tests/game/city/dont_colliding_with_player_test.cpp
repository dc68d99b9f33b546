// Debris that stops blocking the monster, fades out and goes, on game time.

#include "game/city/destructibles/dont_colliding_with_player.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"

namespace {

using Game::DestroyableObjects::DontCollidingWithPlayer;

// Runs one piece of debris through its whole life in a headless test world, once at normal speed
// and once at half speed. Piece builds a parent with a rendering child below it, so layer changes
// have to reach the child and fading has to work on the child's renderer. The test then steps to
// moments just before and just after each change and checks layer, material and existence. Static
// state is reset before and after each test.
class DebrisTest : public ::testing::Test {
 protected:
  DebrisTest() {
    engine::InstallEngineServices(world.GetWorld(),
                                  engine::EngineServicesConfig::Headless({}, &prefs));
    engine::StaticReset::ResetAll();
  }
  ~DebrisTest() override { engine::StaticReset::ResetAll(); }

  // A piece with a renderer of its own below it, sharing the building's material.
  engine::GameObject& Piece() {
    engine::GameObject& piece = world.Create("piece");
    engine::GameObject& part = world.Create("part", &piece.GetTransform());
    part.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::primitives::Box());
    part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    piece.AddComponent<DontCollidingWithPlayer>();
    return piece;
  }

  // Declared before the world and so destroyed after it, since the services installed in the world
  // were given its address.
  engine::MemoryPreferences prefs;
  engine::MaterialPtr shared = engine::Material::Create(engine::Color::Red());
  engine::testing::TestWorld world;
};

TEST_F(DebrisTest, BlocksForASecondFadesAfterTwoMoreAndIsGoneSoonAfter) {
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    world.GetTime().SetTimeScale(timeScale);
    // Converts game time to the unscaled time that is stepped: 0.95 game seconds at scale 0.5 take
    // 1.9 seconds.
    const auto seconds = [&](float gameSeconds) { return gameSeconds / timeScale; };
    engine::GameObject& piece = Piece();
    // The piece is destroyed during the loop, so its end is read through a handle, not through the
    // reference. Each pass builds a new piece.
    engine::Handle<engine::GameObject> handle(piece);
    engine::GameObject& child = piece.GetTransform().Children()[0]->GetGameObject();
    auto* renderer = child.GetComponent<engine::MeshRenderer>();

    world.StepSeconds(seconds(0.95f));
    EXPECT_EQ(piece.Layer(), engine::Layers::kDefault) << "still solid for the monster";
    world.StepSeconds(seconds(0.1f));
    const int debris = engine::Layers::NameToLayer(DontCollidingWithPlayer::DESTROYED_OBJECT_LAYER);
    ASSERT_GE(debris, 0);
    EXPECT_EQ(piece.Layer(), debris);
    EXPECT_EQ(child.Layer(), debris);
    EXPECT_EQ(renderer->SharedMaterial(), shared) << "opaque until the fade";

    world.StepSeconds(seconds(2.2f));  // 3.25 s: a quarter of a second into the fade
    // Holding the pointer keeps the faded copy readable. The shared material must stay opaque, or
    // the whole building would fade with its debris.
    const engine::MaterialPtr own = renderer->SharedMaterial();
    ASSERT_NE(own, shared) << "fades a copy of its own";
    EXPECT_EQ(shared->Alpha(), 1);
    EXPECT_EQ(shared->RenderQueue(), engine::render_queue::kGeometry);
    EXPECT_EQ(own->GetInt("_Mode"), 2);
    EXPECT_EQ(own->GetInt("_SrcBlend"), static_cast<int>(engine::BlendFactor::SrcAlpha));
    EXPECT_EQ(own->GetInt("_DstBlend"), static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
    EXPECT_EQ(own->GetInt("_ZWrite"), 0);
    EXPECT_TRUE(own->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(own->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FALSE(own->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(own->RenderQueue(), engine::render_queue::kTransparent);
    // Wide bounds prove the fade is under way without depending on the exact frame it began.
    EXPECT_GT(own->Alpha(), 0.05f);
    EXPECT_LT(own->Alpha(), 0.95f);

    world.StepSeconds(seconds(0.3f));  // 3.55 s: faded out, not yet gone
    EXPECT_EQ(own->Alpha(), 0);
    EXPECT_TRUE(handle);
    world.StepSeconds(seconds(0.1f));  // 3.65 s
    EXPECT_FALSE(handle);
  }
}

}  // namespace

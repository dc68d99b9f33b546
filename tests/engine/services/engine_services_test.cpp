#include "engine/services/engine_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/headless_audio/headless_audio_backend.h"
#include "engine/prefs/file_preferences.h"
#include "engine/testing/test_world.h"

namespace {

using namespace engine;

// Sound runs after animation in the frame: a clip that an animation cue starts reaches the
// backend in the frame of the cue, not one frame late.
TEST(EngineServicesTest, AClipAnAnimationCueStartsReachesTheBackendInThatFrame) {
  engine::testing::TestWorld world;
  InstallEngineServices(world.GetWorld(), EngineServicesConfig::Headless({}));
  auto& source = world.CreateWith<AudioSource>("Voice");
  source.SetClip(
      std::make_shared<const AudioClip>("tone", 1000, 1, std::vector<std::int16_t>(1000)));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Shout", 1.0f, false)
      .AddCue(0.01f, "shout", [&](GameObject&, const AnimationCue&) { source.Play(); });
  world.Create("Shouter").AddComponent<Animator>(controller);

  world.Step(1);
  auto& backend =
      static_cast<HeadlessAudioBackend&>(world.GetWorld().Get<AudioSystem>()->Backend());
  EXPECT_EQ(backend.VoiceCount(), 1u);
}

// A named preferences file is written once at the end of a frame that changed it.
TEST(EngineServicesTest, APreferencesFileIsWrittenAtTheEndOfTheFrame) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "vexmoor_services_prefs.dat";
  std::filesystem::remove(file);
  {
    engine::testing::TestWorld world;
    auto config = EngineServicesConfig::Headless({});
    config.preferencesFile = file;
    InstallEngineServices(world.GetWorld(), config);
    auto* prefs = world.GetWorld().Get<FilePreferences>();
    ASSERT_NE(prefs, nullptr);
    ASSERT_EQ(world.GetWorld().Get<Preferences>(), prefs);
    prefs->SetString("a", "1");
    prefs->SetString("b", "2");
    EXPECT_FALSE(std::filesystem::exists(file)) << "not before the frame ends";
    world.Step(1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(prefs->HasUnsavedChanges());
  }
  std::filesystem::remove(file);
  std::filesystem::remove(std::filesystem::path(file) += ".bak");
}

}  // namespace

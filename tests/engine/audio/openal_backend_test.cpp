#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/backends/openal/openal_audio_backend.h"

namespace {

// Machines without a sound card (CI) must run the game all the same: the backend then plays
// silently and sources still end on time.
TEST(OpenAlBackend, PlaysWithOrWithoutADevice) {
  engine::testing::TestWorld world;
  auto& audio = world.GetWorld().AddSubsystem<engine::AudioSystem>(
      std::make_unique<engine::OpenAlAudioBackend>());
  world.CreateWith<engine::AudioListener>("Camera");
  auto& source = world.CreateWith<engine::AudioSource>("Beep");
  source.SetClip(audio_test::MakeClip(0.1f, 22050));
  source.SetSpatial(true);
  source.SetMaxDistance(10);
  source.GetTransform().SetPosition({3, 0, 4});
  source.Play();
  world.Step();
  EXPECT_NEAR(source.HeardGain(), 0.5f, 1e-5f);
  world.StepSeconds(0.2f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(world.Log().Errors().empty());
  if (!audio.Backend().IsAudible()) {
    EXPECT_TRUE(world.Log().Contains("without sound"));
  }
}

}  // namespace

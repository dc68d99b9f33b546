#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_gain.h"
#include "engine/core/game_object.h"

namespace {

using audio_test::AudioWorld;
using audio_test::MakeClip;
using engine::AudioSource;

constexpr float kFrame = engine::testing::TestWorld::kDefaultFrameTime;

TEST(AudioGain, LinearFromOneAtTheSourceToZeroAtMaximumDistance) {
  struct Case {
    float distance, maxDistance, gain;
  };
  for (const Case& c : {Case{0, 45, 1}, Case{22.5f, 45, 0.5f}, Case{45, 45, 0}, Case{90, 45, 0},
                        Case{0, 0, 1}, Case{1, 0, 0}})
    EXPECT_FLOAT_EQ(engine::LinearRolloff(c.distance, c.maxDistance), c.gain)
        << c.distance << " of " << c.maxDistance;
  EXPECT_FLOAT_EQ(engine::SourceGain(0.5f, false, 1000, 45), 0.5f);
}

TEST(AudioSource, PositionalGainAtZeroHalfAndFullMaximumDistance) {
  AudioWorld w;
  auto& ears = w.world.CreateWith<engine::AudioListener>("Camera");
  ears.GetTransform().SetPosition({10, 0, 0});
  for (auto [distance, gain] : {std::pair{0.0f, 1.0f}, {22.5f, 0.5f}, {45.0f, 0.0f}}) {
    auto& source = w.Source(MakeClip(10), {10, 0, distance});
    source.SetSpatial(true);
    source.SetMinDistance(0);
    source.SetMaxDistance(45);
    source.SetVolume(0.8f);
    source.Play();
    w.world.Step();
    EXPECT_NEAR(source.HeardGain(), 0.8f * gain, 1e-5f) << "at " << distance;
    EXPECT_NEAR(w.backend->Find(source.Voice())->mix.gain, 0.8f * gain, 1e-5f);
    engine::DestroyImmediate(source.GetGameObject());
  }
}

TEST(AudioSource, FlatSourcesIgnoreDistanceAndPositionalOnesNeedAListener) {
  AudioWorld w;
  auto& flat = w.Source(MakeClip(10), {500, 0, 0});
  auto& positional = w.Source(MakeClip(10), {1, 0, 0});
  positional.SetSpatial(true);
  positional.SetMaxDistance(45);
  flat.Play();
  positional.Play();
  w.world.Step();
  EXPECT_FLOAT_EQ(flat.HeardGain(), 1.0f);
  EXPECT_FLOAT_EQ(positional.HeardGain(), 0.0f);

  // The listener turned around hears the source on its left.
  auto& ears = w.world.CreateWith<engine::AudioListener>("Camera");
  ears.GetTransform().SetRotation(engine::math::Euler(0, 180, 0));
  w.world.Step();
  const auto* voice = w.backend->Find(positional.Voice());
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->mix.positional);
  EXPECT_NEAR(voice->mix.fromListener.x, -1.0f, 1e-5f);
  EXPECT_NEAR(positional.HeardGain(), 1.0f - 1.0f / 45.0f, 1e-5f);
}

TEST(AudioSource, PlaysForItsClipLengthInUnscaledFrameTime) {
  AudioWorld w;
  w.world.GetTime().SetTimeScale(0.25f);  // slow motion does not stretch sounds
  auto& source = w.Source(MakeClip(0.5f));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  w.world.Step();  // the frame it started in
  w.world.Step(31);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 31 * kFrame, 1e-4f);
  w.world.Step();  // 32 frames: 0.512 s
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(w.backend->Find(source.Voice())->playing);
  EXPECT_EQ(w.audio->PlayingCount(), 0u);
}

TEST(AudioSource, ALoopPlaysOnUntilStopped) {
  AudioWorld w;
  auto& source = w.Source(MakeClip(0.25f));
  source.SetLoop(true);
  source.Play();
  w.world.StepSeconds(2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.Time(), 0.25f);
  source.Play();  // a restart that is stopped before it begins silences the voice too
  source.Stop();
  w.world.Step();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(w.backend->Find(source.Voice())->playing);
}

TEST(AudioSource, PlayDelayedWaitsAndStopCancelsTheWait) {
  AudioWorld w;
  auto& late = w.Source(MakeClip(1));
  auto& cancelled = w.Source(MakeClip(1));
  late.PlayDelayed(0.5f);
  cancelled.PlayDelayed(0.5f);
  w.world.Step();
  w.world.Step(31);  // 0.496 s of waiting
  EXPECT_EQ(late.PlaybackState(), AudioSource::State::Waiting);
  EXPECT_FALSE(late.IsPlaying());
  cancelled.Stop();
  w.world.Step();
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_NEAR(late.Time(), 32 * kFrame - 0.5f, 1e-4f);
  w.world.StepSeconds(1);
  EXPECT_FALSE(cancelled.IsPlaying());
  EXPECT_EQ(cancelled.Voice(), engine::kNoVoice);  // never started
}

TEST(AudioSource, DisablingStopsAndCopiesTakeSettingsButNotPlayback) {
  AudioWorld w;
  auto& source = w.Source(MakeClip(5));
  source.SetVolume(0.3f);
  source.SetSpatial(true);
  source.Play();
  w.world.Step();
  auto& copy = engine::Instantiate(source.GetGameObject());
  auto* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
  EXPECT_TRUE(copied->Spatial());
  EXPECT_EQ(copied->Clip(), source.Clip());

  source.GetGameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(w.audio->SourceCount(), 1u);  // only the copy is still active
  w.world.Log().Clear();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(w.world.Log().ContainsError("inactive"));
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabled) {
  AudioWorld w;
  auto& object = w.world.Create("Music");
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>();
  source.SetClip(MakeClip(1));
  source.SetPlayOnAwake(true);
  EXPECT_FALSE(source.IsPlaying());
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSource, AWorldWithoutAudioSaysSo) {
  engine::testing::TestWorld world;
  auto& source = world.CreateWith<AudioSource>("Lonely");
  source.SetClip(MakeClip(1));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(world.Log().ContainsError("no audio service"));
}

}  // namespace

/*
 * Checks when PlayAudioFile starts a sound and when it lets go of it, for particle effects,
 * activation, buttons and taps. Each test configures an inactive object through Sound, activates
 * it, causes the trigger and then steps the world. The result is read from CurrentPlayer, which is
 * null while nothing is held, and from the controller's list of players in a group.
 */
#include "game/core/audio/play_audio_file.h"

#include <gtest/gtest.h>

#include <set>

#include "audio_fixture.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"

namespace {

using Core::Audio::AudioGroup;
using Core::Audio::AudioPlayer;
using Core::Audio::PlayAudioFile;
using PlayType = PlayAudioFile::PlayType;

class PlayAudioFileTest : public AudioFixture {
 protected:
  // Built inactive, configured, then activated, as a scene builder does.
  PlayAudioFile& Sound(const std::string& name, PlayType type, AudioGroup group,
                       std::vector<std::string> clips) {
    auto& object = world.Create(name);
    // Switched off before the component is added, so that activation does not happen until the
    // play type, group and clips are set. The caller must activate the object itself.
    object.SetActive(false);
    auto& sound = object.AddComponent<PlayAudioFile>();
    sound.SetPlayType(type).SetAudioFileType(group).SetAudioFileNames(std::move(clips));
    return sound;
  }
};

TEST_F(PlayAudioFileTest, ALoopingEffectPlaysItsSoundOncePerStart) {
  world.GetWorld().AddSubsystem<engine::ParticleSimulation>();
  auto& sound = Sound("Fire", PlayType::OnPlayParticle, AudioGroup::Sound, {"Click"});
  // The effect is a child of the sound's object and comes to life with it in the activation below.
  auto& effect =
      world.Create("Flames", &sound.GetTransform()).AddComponent<engine::ParticleSystem>();
  effect.Main().looping = true;
  // Without this the effect would start on activation and spoil the check that nothing plays
  // before Play.
  effect.Main().playOnAwake = false;
  sound.GetGameObject().SetActive(true);

  // Holds distinct players, so one seen over many frames counts once, while a restarted sound adds
  // another.
  std::set<AudioPlayer*> started;
  auto watch = [&](float seconds) {
    for (float t = 0; t < seconds; t += engine::testing::TestWorld::kDefaultFrameTime) {
      world.Step();
      if (AudioPlayer* player = sound.CurrentPlayer()) started.insert(player);
    }
  };
  watch(0.5f);
  EXPECT_TRUE(started.empty());  // the effect has not started

  effect.Play();
  watch(3.0f);  // the 0.5 s sound ended long ago; the effect still loops
  EXPECT_EQ(started.size(), 1u);

  effect.Stop();
  // These frames let the stop be noticed before the effect is played again.
  watch(0.2f);
  effect.Play();
  watch(0.2f);
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(PlayAudioFileTest, MusicReplacesTheRunningTrackAndAHeldLoopStopsWhenDisabled) {
  AudioPlayer* oldTrack = AudioController::CreatePlayer("Long");
  oldTrack->SetGroup(AudioGroup::Music).SetLoop(true).Play();
  // A raw pointer cannot tell that its player is gone; the handle turns false once it is
  // destroyed.
  engine::Handle<AudioPlayer> oldHandle(oldTrack);

  auto& music = Sound("Music", PlayType::OnActivate, AudioGroup::Music, {"Long"});
  music.SetLoop(true).SetCustomVolume(0.4f);
  music.GetGameObject().SetActive(true);
  world.Step();
  EXPECT_FALSE(oldHandle);
  AudioPlayer* track = music.CurrentPlayer();
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_TRUE(track->IsLoop());
  EXPECT_EQ(track->GetAudioGroup(), AudioGroup::Music);
  EXPECT_FLOAT_EQ(track->CustomVolume(), 0.4f);
  // Comparing the whole list also proves that no second music player is left beside the new one.
  EXPECT_EQ(AudioController::FindPlayers(AudioGroup::Music), std::vector<AudioPlayer*>{track});

  music.GetGameObject().SetActive(false);
  world.Step();
  EXPECT_EQ(music.CurrentPlayer(), nullptr);
  EXPECT_TRUE(AudioController::FindPlayers(AudioGroup::Music).empty());
}

TEST_F(PlayAudioFileTest, ButtonsAndTapsPlayTheirSound) {
  auto& onButton = Sound("Buy", PlayType::OnClickButton, AudioGroup::Sound, {"Click"});
  auto& button = onButton.GetGameObject().AddComponent<engine::Button>();
  onButton.GetGameObject().SetActive(true);
  // Activation alone must stay silent for this play type.
  EXPECT_EQ(onButton.CurrentPlayer(), nullptr);
  button.Click();
  ASSERT_NE(onButton.CurrentPlayer(), nullptr);
  EXPECT_EQ(onButton.CurrentPlayer()->AudioClip()->Name(), "Click");

  auto& onTap = Sound("Chest", PlayType::OnClickCollider, AudioGroup::Sound, {"Long"});
  onTap.GetGameObject().SetActive(true);
  engine::PointerEventData tap;
  onTap.OnPointerDown(tap);
  AudioPlayer* first = onTap.CurrentPlayer();
  ASSERT_NE(first, nullptr);
  // Half of the 1 s clip has passed, so the next tap falls in the middle of the sound.
  world.StepSeconds(0.5f);
  onTap.OnPointerDown(tap);  // still playing: ignored
  EXPECT_EQ(onTap.CurrentPlayer(), first);
  // 0.5 s and 0.7 s make 1.2 s, past the end of the 1 s clip, so the next tap may start a new
  // player.
  world.StepSeconds(0.7f);
  EXPECT_FALSE(onTap.IsPlaying());
  onTap.OnPointerDown(tap);
  EXPECT_NE(onTap.CurrentPlayer(), nullptr);

  // A sound whose clip is missing does not stay "playing" for ever.
  auto& missing = Sound("Missing", PlayType::OnClickCollider, AudioGroup::Sound, {"nope"});
  missing.GetGameObject().SetActive(true);
  missing.OnPointerDown(tap);
  // Asked right after the tap with no frame in between, so a failed start must be reported at
  // once.
  EXPECT_FALSE(missing.IsPlaying());
}

}  // namespace

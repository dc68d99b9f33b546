/*
 * Exercises the pool of audio players and the clip lookup, volumes and positioning that go with
 * it. A test asks AudioController for a player, sets it up through chained calls, starts it with
 * Play and steps the world, then checks the player, its emitter or the controller's list. A player
 * that ends or is stopped gives way to a fresh one on the same game object, so a pointer to the
 * old one must not be used afterwards. Where a test needs to follow a slot past that point, it
 * holds the game object or an engine Handle instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio_fixture.h"
#include "engine/core/game_object.h"

namespace {

using AudioControllerTest = AudioFixture;
using Core::Audio::AudioGroup;
using Core::Audio::AudioPlayer;
using engine::SystemLanguage;

TEST_F(AudioControllerTest, TheCurrentLanguagesClipWinsOverTheSharedOne) {
  const engine::ClipRef localized = resources->LoadClip("CoreAudio/LocalizedSounds/English/Shared");
  const engine::ClipRef shared = resources->LoadClip("Audio/NonLocalizedSounds/Shared");
  // Both folders hold a clip of this name. No language has been set yet, so the check also relies
  // on the fixture starting in English.
  EXPECT_EQ(AudioController::FindAudioClip("Shared"), localized);
  EXPECT_EQ(AudioController::FindAudioClip("Click"),
            resources->LoadClip("Audio/NonLocalizedSounds/Click"));

  SetLanguage(SystemLanguage::Russian);  // Russian has no clip of that name
  EXPECT_EQ(AudioController::FindAudioClip("Shared"), shared);

  // A language made available after the clips were loaded has no clip map: shared clips only.
  auto settings = Core::Settings::CoreSettings::data();
  settings.availableLanguages.push_back(SystemLanguage::German);
  // auto made settings a copy, so the added language takes effect only once the data is handed
  // back.
  Core::Settings::CoreSettings::SetData(settings);
  SetLanguage(SystemLanguage::German);
  EXPECT_EQ(AudioController::FindAudioClip("Shared"), shared);
  // The missing clip map must pass quietly: falling back to the shared clip is no error.
  EXPECT_FALSE(world.Log().ContainsError("not found"));
}

TEST_F(AudioControllerTest, AnUnknownNameIsLoggedAndGivesNothing) {
  EXPECT_EQ(AudioController::CreatePlayer("pup_08"), nullptr);
  EXPECT_TRUE(AudioController::FindPlayers("pup_08").empty());
  // One entry each for CreatePlayer and FindPlayers, as both look the name up and a repeated miss
  // is logged again.
  EXPECT_EQ(world.Log().Errors(),
            (std::vector<std::string>{"AudioController: clip \"pup_08\" not found",
                                      "AudioController: clip \"pup_08\" not found"}));
  EXPECT_EQ(AudioController::CreatePlayer(engine::ClipRef{}), nullptr);
  // Neither of the failed calls may leave an unused slot in the pool.
  EXPECT_TRUE(AudioController::Players().empty());
}

TEST_F(AudioControllerTest, AnEndedSoundsSlotIsReusedBeforeThePoolGrows) {
  AudioPlayer* first = AudioController::CreatePlayer("Click");
  AudioPlayer* second = AudioController::CreatePlayer("Long");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Identifies the slot after the sound has ended, when the player component on it has been
  // replaced and first no longer points to anything.
  engine::GameObject* firstObject = &first->GetGameObject();
  EXPECT_EQ(firstObject->GetTransform().Parent(), &AudioController::Root()->GetTransform());
  EXPECT_EQ(firstObject->Name(), "AudioPlayer");

  int completed = 0;
  engine::Handle<AudioPlayer> firstHandle(first);
  first->OnComplete([&] { ++completed; }).Play();
  second->Play();
  world.StepSeconds(0.7f);  // Click (0.5 s) has ended, Long (1 s) still plays
  EXPECT_EQ(completed, 1);
  // The handle turns empty because the ended player itself is destroyed, not reset.
  EXPECT_FALSE(firstHandle);
  EXPECT_TRUE(second->IsPlaying());

  AudioPlayer* third = AudioController::CreatePlayer("Click");
  EXPECT_EQ(&third->GetGameObject(), firstObject);  // the fresh player of the ended slot
  EXPECT_EQ(AudioController::Players().size(), 2u);
  // third has been handed out but not played, and still counts as busy; otherwise this call would
  // take its slot and two callers would share a player.
  AudioPlayer* fourth = AudioController::CreatePlayer("Click");  // everything busy: a new one
  EXPECT_NE(&fourth->GetGameObject(), firstObject);
  EXPECT_EQ(AudioController::Players().size(), 3u);

  world.StepSeconds(1.0f);
  EXPECT_EQ(completed, 1);  // a callback of one use never survives into the next
}

TEST_F(AudioControllerTest, ALoopingSoundNeverCompletesAndStaysBusyUntilStopped) {
  AudioPlayer* player = AudioController::CreatePlayer("Click");
  engine::Handle<AudioPlayer> handle(player);
  int completed = 0;
  player->SetLoop(true).OnComplete([&] { ++completed; }).Play();
  world.StepSeconds(2.0f);
  // Two seconds are four rounds of the 0.5 s clip, so a player that ended with its clip would be
  // long gone.
  ASSERT_TRUE(handle);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(player->IsFree());
  EXPECT_NE(AudioController::CreatePlayer("Click"), player);

  player->Stop();
  world.Step();
  EXPECT_FALSE(handle);
  // Stop ends the sound without the completion callback, which is kept for clips that run to their
  // end.
  EXPECT_EQ(completed, 0);
}

TEST_F(AudioControllerTest, ADelayedPlayStartsLaterAndStopDuringTheWaitCancelsIt) {
  AudioPlayer* player = AudioController::CreatePlayer("Long");
  player->Play(2.0f);
  world.StepSeconds(1.9f);
  EXPECT_FALSE(player->IsPlaying());
  // 1.9 s lies just short of the 2 s delay, and 0.2 s more takes it just past.
  world.StepSeconds(0.2f);
  EXPECT_TRUE(player->IsPlaying());

  AudioPlayer* cancelled = AudioController::CreatePlayer("Click");
  engine::GameObject* slot = &cancelled->GetGameObject();
  int completed = 0;
  cancelled->OnComplete([&] { ++completed; }).Play(2.0f);
  world.StepSeconds(1.0f);
  cancelled->Stop();
  // Three seconds after Play, the delay would be over and the 0.5 s clip finished, so a wait that
  // had not been cancelled would have raised the count.
  world.StepSeconds(2.0f);
  EXPECT_EQ(completed, 0);
  // Stop has replaced the player, so the slot is searched for by its game object and not through
  // cancelled.
  for (AudioPlayer* p : AudioController::Players())
    if (&p->GetGameObject() == slot) {
      EXPECT_TRUE(p->IsFree());
      EXPECT_FALSE(Emitter(*p).IsPlaying());
    }
}

TEST_F(AudioControllerTest, VolumesMultiplyAndReachSoundsAlreadyPlaying) {
  EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioGroup::Voice), 1.0f);  // never set

  AudioPlayer* music = AudioController::CreatePlayer("Long");
  music->SetGroup(AudioGroup::Music).SetCustomVolume(0.5f).SetLoop(true).Play();
  AudioPlayer* sound = AudioController::CreatePlayer("Click");
  sound->Play();
  world.Step();
  EXPECT_FLOAT_EQ(Emitter(*music).Volume(), 0.5f * 1.0f * 0.5f);  // custom x stored x base

  AudioController::SetVolume(AudioGroup::Music, 0.8f);
  // No step in between: SetVolume itself passes the new volume on to the emitter, here 0.5 * 0.8 *
  // 0.5 = 0.2.
  EXPECT_FLOAT_EQ(Emitter(*music).Volume(), 0.5f * 0.8f * 0.5f);
  AudioController::SetVolume(AudioGroup::Music, 0.0f);
  EXPECT_FLOAT_EQ(Emitter(*music).Volume(), 0.0f);
  EXPECT_FLOAT_EQ(Emitter(*sound).Volume(), 1.0f);  // another group is untouched
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_FLOAT_EQ(SaveManager::GetFloat("Music_volume", -1), 0.0f);
  EXPECT_EQ(prefs.GetString(SaveManager::SAVE_KEY)->find("Music_volume"),
            std::string::npos);  // not saved
}

TEST_F(AudioControllerTest, FindPlayersMatchesEveryGivenCriterion) {
  const engine::ClipRef click = AudioController::FindAudioClip("Click");
  AudioPlayer* a = AudioController::CreatePlayer("Click");
  AudioPlayer* b = AudioController::CreatePlayer("Click");
  AudioPlayer* c = AudioController::CreatePlayer("Long");
  b->SetGroup(AudioGroup::Voice).SetSource(SourceType::Type3D);
  c->SetGroup(AudioGroup::Voice);

  using List = std::vector<AudioPlayer*>;
  // With no criterion at all the result is empty, not the whole pool.
  EXPECT_EQ(AudioController::FindPlayers(nullptr, std::nullopt, std::nullopt), List{});
  EXPECT_EQ(AudioController::FindPlayers(click, std::nullopt, std::nullopt), (List{a, b}));
  EXPECT_EQ(AudioController::FindPlayers("Click"), (List{a, b}));
  EXPECT_EQ(AudioController::FindPlayers(AudioGroup::Voice), (List{b, c}));
  // Criteria narrow each other: a has the clip but not the group, c the group but not the clip.
  EXPECT_EQ(AudioController::FindPlayers(click, AudioGroup::Voice, std::nullopt), List{b});
  // a and c never had a source set, so this also fixes 2D as the default.
  EXPECT_EQ(AudioController::FindPlayers(nullptr, std::nullopt, SourceType::Type2D), (List{a, c}));
  EXPECT_EQ(AudioController::FindPlayer(click, std::nullopt, SourceType::Type3D), b);
  EXPECT_EQ(AudioController::FindPlayer(AudioGroup::Music), nullptr);
}

// Stops a player twice and then configures it, all inside one frame.
class StopTwice : public engine::Component {
 public:
  // Acts in one frame only: it does nothing until a player is assigned, and clearing the pointer
  // at the end keeps later frames from touching a player that has been replaced.
  void Update() override {
    if (!player) return;
    player->Stop();
    player->Stop();
    // These calls reach a player already stopped in this frame; they must neither crash nor carry
    // over to its successor.
    player->SetGroup(AudioGroup::Music).SetLoop(true).Play();
    player = nullptr;
  }
  AudioPlayer* player = nullptr;
};

TEST_F(AudioControllerTest, CallsOnAStoppedPlayerLeaveThePoolAndOtherSoundsAlone) {
  AudioPlayer* stopped = AudioController::CreatePlayer("Click");
  AudioPlayer* other = AudioController::CreatePlayer("Long");
  other->Play();
  world.Step();
  auto& stopper = world.CreateWith<StopTwice>("Stopper");
  stopper.player = stopped;
  world.Step();

  ASSERT_EQ(AudioController::Players().size(), 2u);
  // The replacement joins at the end of the list, so other has moved up to the front. Two stops
  // made one replacement, as the size of 2 shows.
  EXPECT_EQ(AudioController::Players()[0], other);
  AudioPlayer* fresh = AudioController::Players()[1];
  EXPECT_TRUE(fresh->IsFree());
  // Sound is the group of an untouched player, so the Music set after the stop was lost with the
  // old one.
  EXPECT_EQ(fresh->GetAudioGroup(), AudioGroup::Sound);
  EXPECT_TRUE(other->IsPlaying());
  EXPECT_EQ(AudioController::FindPlayers(AudioGroup::Music).size(), 0u);

  engine::Handle<AudioPlayer> handle(fresh);
  fresh->Stop();  // outside a frame: replaced at once
  EXPECT_FALSE(handle);
  EXPECT_EQ(AudioController::Players().size(), 2u);
  EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioControllerTest, PositionalPlayersFollowTheirTargetUntilItGoes) {
  auto& target = world.Create("Monster");
  target.GetTransform().SetPosition({3, 0, 4});
  AudioPlayer* positional = AudioController::CreatePlayer("Long");
  positional->SetSource(SourceType::Type3D).SetTarget(&target.GetTransform()).Play();
  AudioPlayer* flat = AudioController::CreatePlayer("Long");
  flat->SetTarget(&target.GetTransform()).Play();
  world.Step();
  EXPECT_EQ(positional->GetTransform().Position(), engine::Vector3(3, 0, 4));
  EXPECT_TRUE(Emitter(*positional).Spatial());
  // flat has the same target but was left as a 2D source, so it does not follow and stays at the
  // origin.
  EXPECT_EQ(flat->GetTransform().Position(), engine::Vector3(0));

  target.GetTransform().SetPosition({-1, 2, 0});
  world.Step();
  EXPECT_EQ(positional->GetTransform().Position(), engine::Vector3(-1, 2, 0));
  engine::DestroyImmediate(target);
  world.Step();
  // The player outlives its target: it drops the pointer and goes back to the root's position
  // instead of staying where the target was last.
  EXPECT_EQ(positional->Target(), nullptr);
  EXPECT_EQ(positional->GetTransform().Position(),
            AudioController::Root()->GetTransform().Position());
}

}  // namespace

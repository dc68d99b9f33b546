/*
 * Records what a source should play and registers it with the AudioSystem while enabled. Play and
 * PlayDelayed only set state; the system's next step starts the voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Leaves system_, voice_ and playback at their defaults, so two sources never share a voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      spatial_(other.spatial_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  if (system_) system_->Remove(*this);
}

void AudioSource::SetClip(ClipRef clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // A source not yet started needs no call, as loop_ is read when its voice starts.
  if (system_ && voice_ != kNoVoice && state_ == State::Playing)
    system_->Backend().SetLoop(voice_, loop);
}

void AudioSource::Play() { Begin(0); }

void AudioSource::PlayDelayed(float seconds) { Begin(seconds > 0 ? seconds : 0); }

// Without a clip this does nothing. The two errors tell a missing audio service from an inactive
// source.
void AudioSource::Begin(float delay) {
  if (!clip_) return;
  if (!system_) {
    World* world = GetWorld();
    if (!world || !world->Get<AudioSystem>())
      Log::Error(Log::Cat("AudioSource on \"", GetGameObject().Name(),
                          "\": this world has no audio service"));
    else
      Log::Error(
          Log::Cat("AudioSource on \"", GetGameObject().Name(), "\": cannot play while inactive"));
    return;
  }
  state_ = delay > 0 ? State::Waiting : State::Playing;
  delay_ = delay;
  time_ = 0;
  startPending_ = true;
}

void AudioSource::Stop() {
  if (system_) system_->StopVoice(*this);
  state_ = State::Stopped;
  startPending_ = false;
  delay_ = 0;
  time_ = 0;
  heardGain_ = 0;
}

void AudioSource::OnEnable() {
  if (World* world = GetWorld())
    if (auto* system = world->Get<AudioSystem>()) system->Add(*this);
  // Must follow Add, because Begin refuses to play without system_.
  if (playOnAwake_ && system_) Play();
}

void AudioSource::OnDisable() {
  // Resets the playback state, which Remove leaves untouched.
  Stop();
  if (system_) system_->Remove(*this);
}

}  // namespace engine

/*
 * Keeps the playback clock of the registered sources and passes the result to the backend. Each
 * step advances a source, then mixes it for the listener enabled last. Sources and listeners are
 * held as raw pointers and unregister themselves; their system_ pointer shows whether they are
 * registered.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_gain.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

// Forwards changes only, so repeated calls reach the backend once.
void AudioSystem::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  backend_->Suspend(suspended);
}

// Clears the back pointers, so that components outliving the system do not call Remove on it from
// their destructors.
AudioSystem::~AudioSystem() {
  for (AudioSource* source : sources_) {
    if (source->voice_ != kNoVoice) backend_->DestroyVoice(source->voice_);
    source->voice_ = kNoVoice;
    source->system_ = nullptr;
  }
  for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

AudioListener* AudioSystem::ActiveListener() const {
  return listeners_.empty() ? nullptr : listeners_.back();
}

std::size_t AudioSystem::PlayingCount() const {
  return static_cast<std::size_t>(std::count_if(
      sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

void AudioSystem::Add(AudioSource& source) {
  if (source.system_ == this) return;
  source.system_ = this;
  sources_.push_back(&source);
}

// Does nothing when the source is not registered here, so OnDisable followed by the destructor is
// fine.
void AudioSystem::Remove(AudioSource& source) {
  if (source.system_ != this) return;
  if (source.voice_ != kNoVoice) backend_->DestroyVoice(source.voice_);
  source.voice_ = kNoVoice;
  source.system_ = nullptr;
  std::erase(sources_, &source);
}

void AudioSystem::Add(AudioListener& listener) {
  if (listener.system_ == this) return;
  listener.system_ = this;
  listeners_.push_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) {
  if (listener.system_ != this) return;
  listener.system_ = nullptr;
  std::erase(listeners_, &listener);
}

void AudioSystem::StopVoice(AudioSource& source) {
  // Also when a restart is pending: the voice may still sound from the play before.
  if (source.voice_ != kNoVoice) backend_->Stop(source.voice_);
}

// Moves one source on by dt: waiting, first start, or playing, then the check for the clip's end.
void AudioSystem::Advance(AudioSource& source, float dt) {
  using State = AudioSource::State;
  if (source.state_ == State::Stopped) return;
  // Creates the voice on first use and keeps it for later plays. If the backend has none left,
  // time still runs and the source plays silently.
  auto start = [&](float offset) {
    if (source.voice_ == kNoVoice) source.voice_ = backend_->CreateVoice();
    if (source.voice_ != kNoVoice)
      backend_->Start(source.voice_, source.clip_, offset, source.loop_);
  };
  if (source.state_ == State::Waiting) {
    if (source.startPending_) {
      source.startPending_ = false;  // the frame it was asked in does not count
      return;
    }
    source.delay_ -= dt;
    if (source.delay_ > 0) return;
    source.state_ = State::Playing;
    // Carries the overshoot into the clip: 0.01 s of delay left and a dt of 0.03 start it at 0.02
    // s. The end check below still applies, as a short clip may already be over.
    source.time_ = -source.delay_;
    source.delay_ = 0;
    start(source.time_);
  } else if (source.startPending_) {
    // The starting frame plays from 0 and does not count its dt.
    source.startPending_ = false;
    start(0);
    return;
  } else {
    source.time_ += dt;
  }
  const float length = source.clip_ ? source.clip_->Length() : 0.0f;
  if (source.time_ < length) return;
  if (source.loop_ && length > 0) {
    // Keeps the remainder, even after several passes: 2.5 s into a 1 s clip becomes 0.5. The voice
    // loops by itself.
    source.time_ = std::fmod(source.time_, length);
  } else {
    if (source.voice_ != kNoVoice) backend_->Stop(source.voice_);
    source.state_ = State::Stopped;
    source.time_ = 0;
  }
}

void AudioSystem::MixSource(AudioSource& source, const AudioListener* listener) {
  if (source.state_ != AudioSource::State::Playing) {
    source.heardGain_ = 0;
    return;
  }
  VoiceMix mix;
  mix.positional = source.spatial_;
  if (source.spatial_) {
    if (listener) {
      const Transform& ears = listener->GetTransform();
      const Vector3 offset = source.GetTransform().Position() - ears.Position();
      // Turns the world-space offset into the listener's own axes.
      mix.fromListener = glm::inverse(ears.Rotation()) * offset;
      mix.gain = SourceGain(source.volume_, true, glm::length(offset), source.maxDistance_);
    } else {
      // The source keeps its time, and the zero gain below is still sent to silence the voice.
      mix.gain = 0;
    }
  } else {
    mix.gain = SourceGain(source.volume_, false, 0, 0);
  }
  mix.gain *= masterVolume_;
  source.heardGain_ = mix.gain;
  if (source.voice_ != kNoVoice) backend_->Mix(source.voice_, mix);
}

void AudioSystem::OnSimulate(World& world) {
  const float dt = world.GetTime().UnscaledDeltaTime();
  const AudioListener* listener = ActiveListener();
  // Advancing first gives a voice its mix in the frame it starts, and a finished source a heard
  // gain of 0. Nothing in this loop may add or remove sources, as that would invalidate the
  // iteration.
  for (AudioSource* source : sources_) {
    Advance(*source, dt);
    MixSource(*source, listener);
  }
  backend_->EndFrame();
}

}  // namespace engine
